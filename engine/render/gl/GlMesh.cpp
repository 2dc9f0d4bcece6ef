/*
 * Uploads a mesh once into static buffers and draws runs of instances of it. The constructor
 * records the mesh's own attributes (0 and 1) and the index buffer in the vertex array, but only
 * enables the instance attributes (2 to 6). DrawInstanced must point those at a buffer before each
 * draw.
 */
#include "engine/render/gl/GlMesh.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlOffset.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace Engine {

GlMesh::GlMesh(const Mesh& mesh) : _indexCount(static_cast<int>(mesh.indices().size())) {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vertices);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Mesh::Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), GlOffset(offsetof(Mesh::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), GlOffset(offsetof(Mesh::Vertex, normal)));
  glGenBuffers(1, &_indices);
  // The vertex array remembers this binding, so the index buffer must be bound while `_vao` is,
  // and DrawInstanced need not bind it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  for (GLuint a = 2; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vertices);
  glDeleteBuffers(1, &_indices);
}

void GlMesh::DrawInstanced(const GlStreamBuffer& instances, std::size_t first, std::size_t count) const {
  glBindVertexArray(_vao);
  // glVertexAttribPointer captures the array buffer bound at that moment, so this comes before the
  // loop. Attribute 4 (a = 2), for example, starts 32 bytes into instance `first`.
  instances.Bind();
  // OpenGL 3.3 has no base instance: point the instance attributes at this run instead.
  const std::size_t base = first * sizeof(InstanceData);
  for (GLuint a = 0; a < 5; ++a) {
    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          GlOffset(base + static_cast<std::size_t>(a) * 4 * sizeof(float)));
  }
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace Engine
