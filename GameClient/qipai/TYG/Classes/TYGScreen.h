// What every TYG widget reads of the screen and sends to the table: the window size,
// the three screen scales, sounds, and the requests of the game's own catalogue.
#pragma once

#include <string>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace TYG {

inline engine::Size Win() { return engine::Director::getInstance()->getWinSize(); }
inline float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
inline float SW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }
inline float SH() { return IGameEngine::shareGameEngine()->GetScreenScaleH(); }
inline void Sound(const std::string& file) { IGameEngine::shareGameEngine()->PlaySndEffect(file.c_str()); }
inline bool EffectsMuted() { return IGameEngine::shareGameEngine()->IsSndEffectMute(); }
inline void Send(tproto::MessageWithOpcode& message) { INetManage::shareNetMgr()->SendToTable(message); }

// A sprite of a picture added to parent, or null (nothing added) when it cannot be made.
engine::Sprite* AddSprite(engine::Node* parent, const char* file, const engine::Point& at,
                          const engine::Point& anchor, int z = 0);
engine::LabelTTF* AddLabel(engine::Node* parent, const std::string& text, float fontSize,
                           const engine::Point& at, const engine::Point& anchor, int z = 0);
// Whether a window point lies in the node's rectangle of its content size, placed by
// its position and the anchor given (not its own).
bool HitRect(const engine::Node* node, const engine::Point& point, const engine::Point& anchor);

}  // namespace TYG
