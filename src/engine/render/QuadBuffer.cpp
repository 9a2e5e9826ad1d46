/*
 * Keeps a vertex buffer and an index buffer that draw runs of quads, four vertices each, as pairs
 * of triangles. Init records the layout in a vertex array, Upload fills the buffers and leaves
 * that array bound, and Draw relies on the binding. Both buffers grow and do not shrink.
 */
#include "engine/render/QuadBuffer.h"

#include <cstddef>

namespace engine {

QuadBuffer::~QuadBuffer()
{
    const GLuint buffers[] = {vertexBuffer, indexBuffer};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void QuadBuffer::Init()
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The index buffer binding belongs to the vertex array, so it stays recorded after this.
    glBindVertexArray(0);
}

void QuadBuffer::Upload(const std::vector<Vertex>& vertices)
{
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
    if (bytes > vertexCapacity) {
        // Doubling spares a new allocation for each small rise. The old contents are lost, which
        // is harmless as all vertices are written next.
        vertexCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, vertexCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    const auto quads = static_cast<GLsizei>(vertices.size() / 4);
    if (quads > indexQuads) {
        indexQuads = quads * 2;
        indexData.clear();
        // Indices depend only on the quad's number, so they are rebuilt only on growth; quad 1
        // gets 4, 5, 6, 6, 7, 4.
        for (GLuint q = 0; q < static_cast<GLuint>(indexQuads); ++q)
            for (const GLuint i : {0u, 1u, 2u, 2u, 3u, 0u})
                indexData.push_back(q * 4 + i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData.size() * sizeof(GLuint)),
                     indexData.data(), GL_STATIC_DRAW);
    }
}

void QuadBuffer::Draw(GLsizei firstQuad, GLsizei quadCount) const
{
    // The last argument is a byte offset into the index buffer: firstQuad = 3 starts at index 18,
    // byte 72.
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstQuad) * 6 * sizeof(GLuint)));
}

}  // namespace engine
