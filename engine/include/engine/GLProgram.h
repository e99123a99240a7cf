// Shader programs. Headless: a program records its sources, attribute
// bindings and whether it was linked, so tests can tell a gray sprite from a
// plain one.
#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"

namespace engine {

// Standard attribute names and indices.
extern const char* const kAttributeNamePosition;  // "a_position"
extern const char* const kAttributeNameColor;     // "a_color"
extern const char* const kAttributeNameTexCoord;  // "a_texCoord"
constexpr int kVertexAttrib_Position = 0;
constexpr int kVertexAttrib_Color = 1;
constexpr int kVertexAttrib_TexCoords = 2;

// Source of the standard position-texture-colour vertex shader.
extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;
// Key of the standard program in the shader cache.
extern const char* const kShader_PositionTextureColor;

class GLProgram : public Ref {
 public:
  GLProgram() = default;
  bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
  void addAttribute(const char* name, int index);
  bool link();
  void updateUniforms();
  void use() {}
  const std::string& getVertexSource() const { return vertexSource_; }
  const std::string& getFragmentSource() const { return fragmentSource_; }
  const std::map<std::string, int>& getAttributes() const { return attributes_; }
  bool isLinked() const { return linked_; }
  bool uniformsUpdated() const { return uniformsUpdated_; }

 private:
  std::string vertexSource_;
  std::string fragmentSource_;
  std::map<std::string, int> attributes_;
  bool linked_ = false;
  bool uniformsUpdated_ = false;
};

class ShaderCache {
 public:
  static ShaderCache* getInstance();
  GLProgram* programForKey(const std::string& key);
  void addProgram(GLProgram* program, const std::string& key);
  void reset();

 private:
  std::map<std::string, GLProgram*> programs_;  // retained
};

}  // namespace engine
