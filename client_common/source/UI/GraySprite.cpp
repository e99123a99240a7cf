/*
 * Draws a sprite in shades of grey by giving it its own shader program once the texture is set.
 * The weights in the shader add up to 1, so white stays white, while pure red becomes a grey of
 * 0.299; alpha is kept.
 */
#include "UI/GraySprite.h"

#include "engine/engine.h"

const char* const CGraySprite::kGrayFragmentShader =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(CC_Texture0, v_texCoord);\n"
    "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    gl_FragColor = vec4(grey, grey, grey, c.a);\n"
    "}\n";

CGraySprite* CGraySprite::create(const char* file) {
  engine::Resources::ScopedCaller caller("CGraySprite::create");
  using Init = bool (CGraySprite::*)(const std::string&);
  // The cast picks the initWithFile overload that takes just the file name.
  return file ? engine::createWith<CGraySprite>(static_cast<Init>(&CGraySprite::initWithFile), file)
              : nullptr;
}

CGraySprite* CGraySprite::createWithSpriteFrameName(const char* frameName) {
  engine::Resources::ScopedCaller caller("CGraySprite::createWithSpriteFrameName");
  return frameName ? engine::createWith<CGraySprite>(&CGraySprite::initWithSpriteFrameName, frameName)
                   : nullptr;
}

bool CGraySprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
  if (!engine::Sprite::initWithTexture(texture, rect)) return false;
  // Runs only after the base class succeeded.
  initProgram();
  return true;
}

void CGraySprite::initProgram() {
  engine::GLProgram* program = new engine::GLProgram();
  program->initWithVertexShaderByteArray(engine::kPositionTextureColorVert, kGrayFragmentShader);
  // Attribute locations take effect at linking, so they are bound before link(); uniforms can be
  // looked up only after it.
  program->addAttribute("a_position", 0);
  program->addAttribute("a_color", 1);
  program->addAttribute("a_texCoord", 2);
  program->link();
  program->updateUniforms();
  setShaderProgram(program);
  // Gives up the reference from `new`, now that the program has been handed to the sprite.
  program->release();
}
