/*
 * Keeps shader programs by key, each with its two GLSL sources, a table of attribute indices and
 * state flags. The code makes no OpenGL calls: linking is a check that both sources are present,
 * and updating uniforms sets a flag. ShaderCache builds its one built-in program when it is first
 * asked for and returns the stored one afterwards.
 */
#include "engine/GLProgram.h"

namespace engine {

const char* const kAttributeNamePosition = "a_position";
const char* const kAttributeNameColor = "a_color";
const char* const kAttributeNameTexCoord = "a_texCoord";
const char* const kShader_PositionTextureColor = "ShaderPositionTextureColor";

const char* const kPositionTextureColorVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  v_fragmentColor = a_color;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";

// The two varyings must match those of the vertex shader in name and type, as GLSL joins the
// stages by name.
const char* const kPositionTextureColorFrag =
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "  gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
    "}\n";

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
  if (!vertexSource || !fragmentSource) return false;
  vertexSource_ = vertexSource;
  fragmentSource_ = fragmentSource;
  return true;
}

void GLProgram::addAttribute(const char* name, int index) {
  if (name) attributes_[name] = index;
}

bool GLProgram::link() {
  linked_ = !vertexSource_.empty() && !fragmentSource_.empty();
  return linked_;
}

void GLProgram::updateUniforms() { uniformsUpdated_ = true; }

ShaderCache* ShaderCache::getInstance() {
  static ShaderCache* instance = new ShaderCache();
  return instance;
}

// The map is searched before the built-in key is tested, so a program stored through addProgram()
// under that key takes its place. Other unknown keys give null.
GLProgram* ShaderCache::programForKey(const std::string& key) {
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second;
  if (key != kShader_PositionTextureColor) return nullptr;
  auto* p = new GLProgram();
  p->initWithVertexShaderByteArray(kPositionTextureColorVert, kPositionTextureColorFrag);
  p->addAttribute(kAttributeNamePosition, kVertexAttrib_Position);
  p->addAttribute(kAttributeNameColor, kVertexAttrib_Color);
  p->addAttribute(kAttributeNameTexCoord, kVertexAttrib_TexCoords);
  p->link();
  p->updateUniforms();
  // The reference from new passes to the map, so there is no autorelease.
  programs_[key] = p;
  return p;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
  if (program) putRetained(programs_, key, program);
}

void ShaderCache::reset() { releaseAll(programs_); }

}  // namespace engine
