/*
 * Keeps enabled renderers in one array, with each renderer holding its own index so that Remove
 * needs no search. Add appends, Remove blanks a slot, and closing the holes rewrites the indices.
 * Slot positions therefore hold only until the next Remove.
 */
#include "engine/render/MeshRendererList.h"

#include "engine/render/MeshRenderer.h"

namespace Engine {

void MeshRendererList::Add(MeshRenderer& renderer) {
  if (renderer._listIndex != MeshRenderer::NotListed) {
    return;
  }
  renderer._listIndex = static_cast<std::uint32_t>(_slots.size());
  _slots.push_back({&renderer, &renderer.node(), renderer.runtime()});
}

void MeshRendererList::Remove(MeshRenderer& renderer) {
  if (renderer._listIndex == MeshRenderer::NotListed) {
    return;
  }
  _slots[renderer._listIndex] = {nullptr, nullptr, nullptr};
  renderer._listIndex = MeshRenderer::NotListed;
  ++_holes;
  // Once half the slots are holes: each renderer's leaving pays for one move later on.
  if (_holes * 2 > _slots.size()) {
    CloseHoles();
  }
}

void MeshRendererList::CloseHoles() {
  std::size_t out = 0;
  for (const Slot& slot : _slots) {
    if (slot.renderer != nullptr) {
      slot.renderer->_listIndex = static_cast<std::uint32_t>(out);
      // out never passes the slot being read, so compacting in place overwrites nothing still
      // unread.
      _slots[out++] = slot;
    }
  }
  _slots.resize(out);
  _holes = 0;
}

}  // namespace Engine
