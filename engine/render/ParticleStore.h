#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Particle.h"

namespace Engine {

// Where one particle object's living particles are in the store: `count` particles from `first`.
struct ParticleRun {
  static constexpr std::uint32_t NotStored = UINT32_MAX;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t slot = NotStored;  // its place in the store's list of runs
};

// The living particles of every particle object (all runtimes) in one block of memory, each object's in a run of its
// own, the runs in the order they were started, and their looks at the same places in a block beside it. Thousands of
// short bursts come and go (a landed debris cube's dust): started one after another, they lie one after another, so
// that a frame advancing them in the order they started sweeps through the memory instead of reading a scattered buffer
// per burst, and starting one allocates nothing once the store has grown to twice the most particles alive at once. The
// particles a run loses leave a gap; the gaps are closed in one pass, runs keeping their order, when the block is full.
class ParticleStore {
 public:
  struct Fresh {
    std::span<Particle> particles;
    std::span<ParticleLook> looks;
  };

  // Valid until the next Extend of any run.
  static std::span<Particle> Of(const ParticleRun& run) { return {_particles.data() + run.first, run.count}; }
  static std::span<ParticleLook> LooksOf(const ParticleRun& run) { return {_looks.data() + run.first, run.count}; }
  // Adds `n` particles after the run's own (the run moves to the end of the store when another one follows it) and
  // returns them with their looks, for the caller to fill.
  static Fresh Extend(ParticleRun& run, std::uint32_t n);
  // Keeps the first `count` of the run's particles; none releases the run.
  static void Truncate(ParticleRun& run, std::uint32_t count);

  // The particles alive in all runs, and the room the store has for them.
  static std::size_t liveCount() { return _live; }
  static std::size_t capacity() { return _particles.size(); }

 private:
  // Room for `n` particles at the end: by closing the gaps, and by growing when the living would fill more than half.
  static void MakeRoom(std::size_t n);
  static void CloseGaps();
  // Moves `n` particles and their looks from `from` to `to`.
  static void Move(std::uint32_t from, std::uint32_t n, std::uint32_t to);

  static inline std::vector<Particle> _particles;
  static inline std::vector<ParticleLook> _looks;  // as long as _particles
  static inline std::vector<ParticleRun*> _runs;   // in the order of their memory; none where a run was released
  static inline std::uint32_t _end = 0;            // the end of the last run
  static inline std::uint32_t _live = 0;
};

}  // namespace Engine
