/*
 * Activates the app at once if the SDK is already initialized; otherwise starts initialization and
 * leaves activation, or logging the failure, to the callback.
 */
#include "game/Analytics.h"

#include "engine/core/Log.h"
#include "game/Social/SocialSdk.h"

namespace Ostwick {

void Analytics::OnStart() {
  if (Social::SocialSdk::IsInitialized()) {
    Social::SocialSdk::ActivateApp();
  } else {
    Social::SocialSdk::Init(&Analytics::InitCallback);
  }
}

void Analytics::InitCallback() {
  if (Social::SocialSdk::IsInitialized()) {
    Social::SocialSdk::ActivateApp();
  } else {
    Engine::Log::Info("Failed to Initialize the Facebook SDK");
  }
}

}  // namespace Ostwick
