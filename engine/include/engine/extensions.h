// Umbrella header of the engine's extension classes: views, effects,
// exported layouts, input method, render texture, HTTP and XML reading.
#pragma once

#include "engine/Armature.h"
#include "engine/ClippingNode.h"
#include "engine/Color4F.h"
#include "engine/DrawNode.h"
#include "engine/FrameAnimation.h"
#include "engine/HttpClient.h"
#include "engine/ImageFile.h"
#include "engine/OrbitCamera.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/SAXParser.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "engine/TextField.h"
#include "engine/UILayout.h"
