/*
 * Declares the components, data assets, enum and plain struct that asset tests load and inspect.
 * Static Describe functions list a type's fields by name, and a derived type calls Inherit there
 * to take in its base's fields before adding its own. Interfaces and abstract bases appear as the
 * target type of references, while the concrete components and assets can be looked up by name
 * once RegisterTestTypes has entered them in the shared registry.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/Matrix.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/Curve.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec2i.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec3i.h"

// Small types that use every kind of declared field, shared by the asset and app tests.
namespace AssetTests {

enum class Lane { Left, Middle, Right };
// The parameter has no name because only its type counts: it selects the overload for Lane. A new
// lane needs a row here and a larger table size.
constexpr Engine::EnumTable<Lane, 3> EnumNames(Lane) {
  return {{{Lane::Left, "Left"}, {Lane::Middle, "Middle"}, {Lane::Right, "Right"}}};
}

struct Interval {
  int from = 0;
  int to = 0;
  // Compares both ends exactly, so whole vectors of intervals can be compared with == as well.
  bool operator==(const Interval&) const = default;
  static void Describe(Engine::Fields<Interval>& f) { f.Add("from", &Interval::from).Add("to", &Interval::to); }
};

// Has no engine base and no Describe, so a reference to it can only be met by a class that also
// implements it, as Spinner does.
class IPing {
 public:
  virtual ~IPing() = default;
  virtual int Ping() const = 0;
};

// Both bases have virtual functions, so the IPing part lies at another address than the Behaviour
// part. Going from one to the other takes a real C++ cast, not a reinterpreted pointer.
class Spinner : public Engine::Behaviour, public IPing {
 public:
  float speed = 1;
  int Ping() const override { return 1; }
  static void Describe(Engine::Fields<Spinner>& f) { f.Add("speed", &Spinner::speed); }
};

class FastSpinner : public Spinner {
 public:
  int boost = 2;
  // Without Inherit the description would hold boost alone and lose speed.
  static void Describe(Engine::Fields<FastSpinner>& f) { f.Inherit<Spinner>().Add("boost", &FastSpinner::boost); }
};

// Remembers what its field held when its OnCreate ran, and who it found on its object.
class Probe : public Engine::Behaviour {
 public:
  float speed = 0;
  // Starts at -1, which differs from the default speed of 0, so a test can tell "OnCreate never
  // ran" from "OnCreate ran and saw 0".
  float speedAtCreate = -1;
  Engine::Ref<Engine::SceneObject> partner;
  // Left out of Describe: a test reads it straight from the object.
  bool partnerAliveAtCreate = false;
  static void Describe(Engine::Fields<Probe>& f) {
    f.Add("speed", &Probe::speed).Add("partner", &Probe::partner).State("speedAtCreate", &Probe::speedAtCreate);
  }

 protected:
  // Copies the values, so later changes to speed don't show: a speed of 4 set before this call
  // leaves speedAtCreate at 4. The reference is tested before it is followed, so an empty partner
  // gives false.
  void OnCreate() override {
    speedAtCreate = speed;
    partnerAliveAtCreate = partner && partner->runtime() != nullptr;
  }
};

// Not a behaviour: it cannot be switched off.
class Marker : public Engine::Component {
 public:
  std::string label;
  static void Describe(Engine::Fields<Marker>& f) { f.Add("label", &Marker::label); }
};

// Abstract, so what a reference to it holds is a Module or a Pattern; Kind tells them apart with 1
// and 2.
class SegmentBase : public Engine::DataAsset {
 public:
  float length = 10;
  virtual int Kind() const = 0;
  static void Describe(Engine::Fields<SegmentBase>& f) { f.Add("length", &SegmentBase::length); }
};

class Module : public SegmentBase {
 public:
  int Kind() const override { return 1; }
  Engine::Ref<Engine::ObjectTemplate> prefab;
  static void Describe(Engine::Fields<Module>& f) { f.Inherit<SegmentBase>().Add("prefab", &Module::prefab); }
};

class Pattern : public SegmentBase {
 public:
  int Kind() const override { return 2; }
  std::vector<float> weights;
  static void Describe(Engine::Fields<Pattern>& f) { f.Inherit<SegmentBase>().Add("weights", &Pattern::weights); }
};

class Container : public Engine::DataAsset {
 public:
  // The cells refer to the abstract base, so modules and patterns can stand side by side in one
  // grid.
  Engine::Matrix<Engine::Ref<SegmentBase>> cells;
  std::vector<Interval> intervals;
  static void Describe(Engine::Fields<Container>& f) {
    f.Add("cells", &Container::cells).Add("intervals", &Container::intervals);
  }
};

// One field of every kind.
class Everything : public Engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Lane lane = Lane::Left;
  Engine::Vec2 v2;
  Engine::Vec3 v3;
  Engine::Vec2i v2i;
  Engine::Vec3i v3i;
  Engine::ColorRGBA color;
  Engine::Quat turn;
  Engine::Curve curve;
  Engine::LayerBits mask;
  std::vector<int> numbers;
  // A vector of bool packs its elements and hands out proxies instead of bool&, so code that
  // handles vectors by element reference needs a separate path for it.
  std::vector<bool> flags;
  // Inner vectors have their own lengths: {{1}, {2, 3}} is a valid value.
  std::vector<std::vector<int>> jagged;
  Engine::Matrix<int> grid;
  Interval interval;
  std::vector<Interval> intervals;
  Engine::Ref<Engine::SceneObject> target;
  Engine::Ref<Engine::SceneNode> node;
  Engine::Ref<Spinner> spinner;
  Engine::Ref<IPing> ping;
  std::vector<Engine::Ref<Engine::SceneObject>> targets;
  Engine::Ref<Engine::ObjectTemplate> prefab;
  Engine::Ref<SegmentBase> segment;
  int frames = 0;  // run-time state

  // A member added above is not described until it gets a line in this chain. Run-time values go
  // through State instead of Add, as frames does.
  static void Describe(Engine::Fields<Everything>& f) {
    f.Add("flag", &Everything::flag)
        .Add("count", &Everything::count)
        .Add("speed", &Everything::speed)
        .Add("label", &Everything::label)
        .Add("lane", &Everything::lane)
        .Add("v2", &Everything::v2)
        .Add("v3", &Everything::v3)
        .Add("v2i", &Everything::v2i)
        .Add("v3i", &Everything::v3i)
        .Add("color", &Everything::color)
        .Add("turn", &Everything::turn)
        .Add("curve", &Everything::curve)
        .Add("mask", &Everything::mask)
        .Add("numbers", &Everything::numbers)
        .Add("flags", &Everything::flags)
        .Add("jagged", &Everything::jagged)
        .Add("grid", &Everything::grid)
        .Add("interval", &Everything::interval)
        .Add("intervals", &Everything::intervals)
        .Add("target", &Everything::target)
        .Add("node", &Everything::node)
        .Add("spinner", &Everything::spinner)
        .Add("ping", &Everything::ping)
        .Add("targets", &Everything::targets)
        .Add("prefab", &Everything::prefab)
        .Add("segment", &Everything::segment)
        .State("frames", &Everything::frames);
  }
};

// Inline, so that several test sources can include this header without defining the function
// twice. SegmentBase is left out because it is abstract, and Interval because it is a plain value
// held inside other types.
inline void RegisterTestTypes() {
  auto& r = Engine::TypeRegistry::Shared();
  r.AddComponent<Spinner>("Spinner");
  r.AddComponent<FastSpinner>("FastSpinner");
  r.AddComponent<Marker>("Marker");
  r.AddComponent<Probe>("Probe");
  r.AddComponent<Everything>("Everything");
  r.AddAsset<Module>("Module");
  r.AddAsset<Pattern>("Pattern");
  r.AddAsset<Container>("Container");
}

}  // namespace AssetTests
