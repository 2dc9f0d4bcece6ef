#include "engine/render/ParticleObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Scalar.h"
#include "engine/render/ParticleObjectList.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace Engine {
namespace {

// Enabling order across all particle objects: the drawing order of their bursts.
std::uint64_t enableCount = 0;

}  // namespace

void ParticleObject::Describe(Fields<ParticleObject>& f) {
  f.Add("count", &ParticleObject::count)
      .Add("playOnEnable", &ParticleObject::playOnEnable)
      .Add("repeatInterval", &ParticleObject::repeatInterval)
      .Add("minLifetime", &ParticleObject::minLifetime)
      .Add("maxLifetime", &ParticleObject::maxLifetime)
      .Add("minSpeed", &ParticleObject::minSpeed)
      .Add("maxSpeed", &ParticleObject::maxSpeed)
      .Add("minSize", &ParticleObject::minSize)
      .Add("maxSize", &ParticleObject::maxSize)
      .Add("sizeOverLifetime", &ParticleObject::sizeOverLifetime)
      .Add("startColor", &ParticleObject::startColor)
      .Add("endColor", &ParticleObject::endColor)
      .Add("gravity", &ParticleObject::gravity)
      .Add("drag", &ParticleObject::drag)
      .Add("spreadAngle", &ParticleObject::spreadAngle)
      .Add("radius", &ParticleObject::radius)
      .Add("renderMode", &ParticleObject::renderMode)
      .Add("destroyOnFinish", &ParticleObject::destroyOnFinish);
}

ParticleObject::~ParticleObject() {
  ParticleObjectList::Remove(*this);
  ParticleStore::Truncate(_run, 0);
}

void ParticleObject::OnEnable() {
  static const bool passInstalled = (Runtime::InstallFramePass(&ParticleObjectList::Advance), true);
  (void)passInstalled;
  // Seeded by the object's id so a scripted run draws the same bursts every time, without touching the game's own
  // random sequence.
  _seed = id().index * 2654435761u + 0x9e3779b9u;
  // At the first frame rather than now: an object built in code sets its fields after adding the component.
  _playPending = playOnEnable;
  _enabledAt = ++enableCount;
  SyncListing();
  // Its first frame after being enabled does what it always did; an idle one leaves the frame calls again there.
  ResumeFrameCalls();
}

void ParticleObject::OnDisable() {
  _repeating = false;
  _playPending = false;
  ParticleStore::Truncate(_run, 0);
  ParticleObjectList::Remove(*this);
}

void ParticleObject::OnDestroy() {
  ParticleObjectList::Remove(*this);
}

void ParticleObject::SyncListing() {
  // Drawn while enabled, as every renderer is.
  const bool drawn = isPlaying() && (state() == State::Enabled || state() == State::Running);
  if (!drawn) {
    ParticleObjectList::Remove(*this);
  } else if (_listIndex == NotListed) {
    ParticleObjectList::Add(*this);
  }
}

float ParticleObject::Random01() {
  // xorshift32: cheap, and private to this object.
  _seed ^= _seed << 13;
  _seed ^= _seed >> 17;
  _seed ^= _seed << 5;
  return static_cast<float>(_seed >> 8) / 16777215.0f;
}

void ParticleObject::Play() {
  _playPending = false;
  _repeating = repeatInterval > 0.0f;
  _hasPlayed = true;
  _sinceBurst = 0.0f;
  Emit();
  SyncListing();
  // The frame pass steps it from now on; one with nothing to play ends in its OnFrame.
  if (!isPlaying()) {
    ResumeFrameCalls();
  }
}

void ParticleObject::Stop() {
  const bool wasPlaying = isPlaying();
  _repeating = false;
  SyncListing();
  if (wasPlaying && !isPlaying()) {
    ResumeFrameCalls();
  }
}

void ParticleObject::Clear() {
  const bool wasPlaying = isPlaying();
  ParticleStore::Truncate(_run, 0);
  SyncListing();
  if (wasPlaying && !isPlaying()) {
    ResumeFrameCalls();
  }
}

void ParticleObject::Emit() {
  const SceneNode& n0 = node();
  const Vec3 origin = n0.position();
  const Quat rotation = n0.rotation();
  const float cosSpread = std::cos(Clamp(spreadAngle, 0.0f, 180.0f) * Deg2Rad);
  const ParticleStore::Fresh fresh = ParticleStore::Extend(_run, static_cast<std::uint32_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < fresh.particles.size(); ++i) {
    // A uniform direction in the cone: uniform in cos(angle) and in the turn around the axis.
    const float cosA = LerpUnclamped(1.0f, cosSpread, Random01());
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float turn = 2.0f * Pi * Random01();
    const Vec3 dir = rotation * Vec3{sinA * std::cos(turn), cosA, sinA * std::sin(turn)};
    Particle p;
    p.position = origin + dir * (radius * Random01());
    p.velocity = dir * LerpUnclamped(minSpeed, maxSpeed, Random01());
    p.lifetime = std::max(LerpUnclamped(minLifetime, maxLifetime, Random01()), 1e-3f);
    fresh.particles[i] = p;
    ParticleLook& look = fresh.looks[i];
    look.size = LerpUnclamped(minSize, maxSize, Random01());
    look.spin = Random01() * 360.0f;
  }
}

float ParticleObject::SizeOf(const Particle& p, const ParticleLook& look) const {
  return look.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

ColorRGBA ParticleObject::ColorOf(const Particle& p) const {
  return ColorRGBA::Lerp(startColor, endColor, p.age / p.lifetime);
}

void ParticleObject::OnFrame() {
  // The frame pass has stepped the playing bursts by now: one played here, at its first frame after it was enabled,
  // takes this frame's step itself, as one played before the pass took it there.
  if (_playPending) {
    _playPending = false;
    Play();
    if (isPlaying()) {
      Advance(clock().deltaTime());
      SyncListing();
    }
  }
  if (!isPlaying()) {
    Finished();
  }
  // Nothing more to do here: the frame pass steps it while it plays, and a spent burst waiting to be used again (a
  // landed debris cube's dust) costs nothing per frame until it is enabled again.
  PauseFrameCalls();
}

void ParticleObject::Step(float dt) {
  Advance(dt);
  SyncListing();
  if (!isPlaying()) {
    Finished();
  }
}

void ParticleObject::Finished() {
  if (destroyOnFinish && _hasPlayed) {
    if (Runtime* r = runtime()) {
      r->Destroy(sceneObject());
    }
  }
}

void ParticleObject::Advance(float dt) {
  const float damping = std::max(0.0f, 1.0f - drag * dt);
  const Vec3 fall{0.0f, -9.81f * gravity * dt, 0.0f};
  // One pass: the survivors move down over the ones that died, in their order. Each particle is read into locals
  // and written once as a whole: a copy read back from memory right after its age was stored would wait for that
  // store on every particle. Their looks are read only behind a particle that died, to move down with them.
  Particle* const first = ParticleStore::Of(_run).data();
  ParticleLook* const looks = ParticleStore::LooksOf(_run).data();
  const std::uint32_t n = _run.count;
  std::uint32_t kept = 0;
#if defined(__SSE2__)
  // A particle as two halves of four floats, (position, velocity.x) and (velocity.y, velocity.z, age, lifetime),
  // taken through the same sums and products as the scalar step, lane by lane: the same bits in half the
  // instructions, which a frame of thousands of dust particles notices.
  static_assert(sizeof(Particle) == 8 * sizeof(float) && offsetof(Particle, velocity) == 3 * sizeof(float) &&
                offsetof(Particle, age) == 6 * sizeof(float) && offsetof(Particle, lifetime) == 7 * sizeof(float));
  const __m128 step = _mm_set1_ps(dt);
  const __m128 slow = _mm_set1_ps(damping);
  const __m128 pull = _mm_set_ps(fall.z, fall.y, fall.x, fall.x);  // beside the velocity as (x, x, y, z)
  for (std::uint32_t i = 0; i < n; ++i) {
    const float* const from = &first[i].position.x;
    const __m128 low = _mm_loadu_ps(from);
    const __m128 high = _mm_loadu_ps(from + 4);
    const __m128 ageAndLifetime = _mm_add_ss(_mm_movehl_ps(high, high), step);
    if (_mm_comige_ss(ageAndLifetime, _mm_shuffle_ps(ageAndLifetime, ageAndLifetime, 1))) {
      continue;
    }
    const __m128 velocity =
        _mm_mul_ps(_mm_add_ps(_mm_shuffle_ps(low, high, _MM_SHUFFLE(1, 0, 3, 3)), pull), slow);  // (x, x, y, z)
    const __m128 velocityXyz = _mm_shuffle_ps(velocity, velocity, _MM_SHUFFLE(0, 3, 2, 1));
    const __m128 position = _mm_add_ps(low, _mm_mul_ps(velocityXyz, step));
    const __m128 zAndVx = _mm_shuffle_ps(position, velocityXyz, _MM_SHUFFLE(3, 3, 2, 2));
    float* const to = &first[kept].position.x;
    _mm_storeu_ps(to, _mm_shuffle_ps(position, zAndVx, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(to + 4, _mm_shuffle_ps(velocity, ageAndLifetime, _MM_SHUFFLE(1, 0, 3, 2)));
    if (kept != i) {
      looks[kept] = looks[i];
    }
    ++kept;
  }
#else
  for (std::uint32_t i = 0; i < n; ++i) {
    Particle p = first[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      continue;
    }
    p.velocity = (p.velocity + fall) * damping;
    p.position += p.velocity * dt;
    first[kept] = p;
    if (kept != i) {
      looks[kept] = looks[i];
    }
    ++kept;
  }
#endif
  ParticleStore::Truncate(_run, kept);

  if (_repeating && repeatInterval > 0.0f) {
    _sinceBurst += dt;
    if (_sinceBurst >= repeatInterval) {
      _sinceBurst -= repeatInterval;
      Emit();
    }
  }
}

void ParticleObject::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const ParticleObject*>(&original)) {
    count = o->count;
    playOnEnable = o->playOnEnable;
    repeatInterval = o->repeatInterval;
    minLifetime = o->minLifetime;
    maxLifetime = o->maxLifetime;
    minSpeed = o->minSpeed;
    maxSpeed = o->maxSpeed;
    minSize = o->minSize;
    maxSize = o->maxSize;
    sizeOverLifetime = o->sizeOverLifetime;
    startColor = o->startColor;
    endColor = o->endColor;
    gravity = o->gravity;
    drag = o->drag;
    spreadAngle = o->spreadAngle;
    radius = o->radius;
    renderMode = o->renderMode;
    destroyOnFinish = o->destroyOnFinish;
  }
}

}  // namespace Engine
