/*
 * Hands out stretches of two parallel arrays. Extend makes room and then appends at _end, which
 * only the last run can do in place; Truncate cuts a run from its tail. The store keeps pointers
 * to the runs, so a run must stay at its address and be truncated to 0 before it goes away.
 */
#include "engine/render/ParticleStore.h"

#include <algorithm>

namespace Engine {

ParticleStore::Fresh ParticleStore::Extend(ParticleRun& run, std::uint32_t n) {
  if (n == 0) {
    return {};
  }
  // Enough for the run's own particles too, in case it has to move.
  MakeRoom(std::size_t{run.count} + n);
  // Tested only after MakeRoom, which may have renumbered the slots and moved the arrays.
  if (run.slot == ParticleRun::NotStored) {
    run.first = _end;
    run.slot = static_cast<std::uint32_t>(_runs.size());
    _runs.push_back(&run);
  } else if (run.slot + 1 != _runs.size()) {
    // A later run lies between this one and _end, so the copy cannot overlap its source.
    Move(run.first, run.count, _end);
    _runs[run.slot] = nullptr;
    run.first = _end;
    run.slot = static_cast<std::uint32_t>(_runs.size());
    _runs.push_back(&run);
    _end += run.count;
  }
  const Fresh fresh{{_particles.data() + _end, n}, {_looks.data() + _end, n}};
  run.count += n;
  _end += n;
  _live += n;
  return fresh;
}

void ParticleStore::Truncate(ParticleRun& run, std::uint32_t count) {
  if (run.slot == ParticleRun::NotStored || count >= run.count) {
    return;
  }
  _live -= run.count - count;
  run.count = count;
  const bool last = run.slot + 1 == _runs.size();
  if (count > 0) {
    if (last) {
      _end = run.first + count;
    }
    return;
  }
  _runs[run.slot] = nullptr;
  run.slot = ParticleRun::NotStored;
  if (last) {
    // Dropping trailing holes keeps a living run last, so _end can fall back to its end: with a
    // run at 0 to 10 and both later ones released, _end becomes 10.
    while (!_runs.empty() && _runs.back() == nullptr) {
      _runs.pop_back();
    }
    _end = _runs.empty() ? 0 : _runs.back()->first + _runs.back()->count;
  }
}

void ParticleStore::MakeRoom(std::size_t n) {
  if (_end + n <= _particles.size()) {
    return;
  }
  CloseGaps();
  // With 200 alive and 20 asked for, wanted is 440: a store of 512 is only compacted, one of 256
  // grows.
  const std::size_t wanted = 2 * (_live + n);
  if (wanted > _particles.size()) {
    _particles.resize(std::max<std::size_t>(wanted, 256));
    _looks.resize(_particles.size());
  }
}

void ParticleStore::CloseGaps() {
  std::uint32_t out = 0;
  std::size_t kept = 0;
  // The list is in memory order, so moving runs down never overwrites one still to be moved.
  for (ParticleRun* run : _runs) {
    if (run == nullptr) {
      continue;
    }
    if (run->first != out) {
      // Downwards: a run may overlap its old place.
      Move(run->first, run->count, out);
    }
    run->first = out;
    run->slot = static_cast<std::uint32_t>(kept);
    _runs[kept++] = run;
    out += run->count;
  }
  _runs.resize(kept);
  _end = out;
}

void ParticleStore::Move(std::uint32_t from, std::uint32_t n, std::uint32_t to) {
  std::copy_n(_particles.begin() + from, n, _particles.begin() + to);
  std::copy_n(_looks.begin() + from, n, _looks.begin() + to);
}

}  // namespace Engine
