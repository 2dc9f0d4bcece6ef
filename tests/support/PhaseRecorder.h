#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace TestSupport {

// A behaviour that writes every phase call as "<object>.<Phase>" into a shared list, so a test can compare the
// whole sequence with the one it expects.
class PhaseRecorder : public Engine::Behaviour {
 public:
  explicit PhaseRecorder(std::vector<std::string>* log = nullptr, bool perFrame = true)
      : _log(log), _perFrame(perFrame) {}

  std::vector<std::string>* log() const { return _log; }
  void SetLog(std::vector<std::string>* log) { _log = log; }
  void CopyFieldsFrom(const Engine::Component& original) override {
    Behaviour::CopyFieldsFrom(original);
    const auto& o = static_cast<const PhaseRecorder&>(original);
    _log = o._log;
    _perFrame = o._perFrame;
  }

 protected:
  void OnCreate() override { Write("OnCreate"); }
  void OnEnable() override { Write("OnEnable"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnStart() override { Write("OnStart"); }
  void OnFixedStep() override {
    if (_perFrame) {
      Write("OnFixedStep");
    }
  }
  void OnFrame() override {
    if (_perFrame) {
      Write("OnFrame");
    }
  }
  void OnAfterFrame() override {
    if (_perFrame) {
      Write("OnAfterFrame");
    }
  }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* phase) {
    if (_log != nullptr) {
      _log->push_back(name() + "." + phase);
    }
  }
  std::vector<std::string>* _log;
  bool _perFrame;
};

}  // namespace TestSupport
