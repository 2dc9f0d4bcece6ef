/*
 * Builds a small physics world in code and lets a test advance it by hand. A scene owns the
 * runtime, the physics world attached to it and one shared list of event lines. Helpers create
 * objects with colliders and optional bodies, and Listen adds a receiver that appends its
 * callbacks to the list, so the order of lines is the order of delivery across objects. A test
 * builds, listens, calls Steps and then compares the list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/IOverlapReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

using namespace Engine;

inline constexpr float Dt = 0.02f;

// Writes every overlap and contact callback as "<receiver> <event> <other>" into a shared list.
class EventLog : public Behaviour, public IOverlapReceiver, public IContactReceiver {
 public:
  // Write uses the pointer unchecked, so a log made with the null default must not get a callback.
  explicit EventLog(std::vector<std::string>* lines = nullptr) : _lines(lines) {}

  void OnOverlapBegin(Collider& other) override { Write("overlap+", other); }
  void OnOverlapEnd(Collider& other) override { Write("overlap-", other); }
  void OnContactBegin(const Contact& contact) override {
    lastBegin = contact;
    Write("contact+", *contact.other);
  }
  void OnContactEnd(const Contact& contact) override { Write("contact-", *contact.other); }

  Contact lastBegin;

 private:
  void Write(const char* what, Collider& other) { _lines->push_back(name() + " " + what + " " + other.name()); }
  std::vector<std::string>* _lines;
};

// A runtime with its physics world and helpers to build bodies in code.
class PhysicsScene {
 public:
  explicit PhysicsScene(PhysicsSettings settings = {}) : world(runtime, std::move(settings)) {
    // The same value as the frame time Steps passes to Tick, so ticks and fixed steps match: 50
    // stand for one second.
    runtime.clock().SetFixedDeltaTime(Dt);
  }

  // A static box 40 wide and 1 thick whose top is at y = topY.
  SceneObject& Ground(float topY = 0.0f, int layer = 0) {
    SceneObject& o = runtime.CreateObject("Ground");
    o.SetLayer(layer);
    // The centre lies half the thickness below the top: topY = 0 gives y = -0.5.
    o.node().SetPosition({0, topY - 0.5f, 0});
    o.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    return o;
  }

  SceneObject& Box(const std::string& name, Vec3 position, Vec3 size = Vec3::One(), bool body = true) {
    SceneObject& o = runtime.CreateObject(name);
    o.node().SetPosition(position);
    if (body) {
      o.AddComponent<RigidBody>();
    }
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }

  SceneObject& Sphere(const std::string& name, Vec3 position, float radius = 0.5f, bool body = true) {
    SceneObject& o = runtime.CreateObject(name);
    o.node().SetPosition(position);
    if (body) {
      o.AddComponent<RigidBody>();
    }
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }

  EventLog& Listen(SceneObject& o) { return o.AddComponent<EventLog>(&events); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Tick(Dt);
    }
  }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : events) {
      n += l == line ? 1 : 0;
    }
    return n;
  }

  // Declared before world, which is constructed from it and destroyed first.
  Runtime runtime;
  PhysicsWorld world;
  std::vector<std::string> events;
};

// The object must have a body, since the result is dereferenced unchecked.
inline RigidBody& BodyOf(SceneObject& o) {
  return *o.GetComponent<RigidBody>();
}
inline Collider& ColliderOf(SceneObject& o) {
  return *o.GetComponent<Collider>();
}

}  // namespace PhysicsTest
