// Engine services, layout traits and the global client state on the engine stand-in.
#include <gtest/gtest.h>

#include "GameEngine/CGameEngine.h"
#include "GameEngine/EnginePort.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IAudioRecorder.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/IUser.h"
#include "GameEngine/LayoutTraits.h"
#include "GameEngine/ServiceClock.h"
#include "ServicesTestEnv.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "util/SingletonObject.h"

namespace {

class EngineServicesTest : public ::testing::Test {
 protected:
  // Fetched anew at each use, so building the fixture does not by itself create the engine
  // services.
  IGameEngine* services() { return IGameEngine::shareGameEngine(); }
  ServicesTestEnv env;
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
};

TEST_F(EngineServicesTest, ScreenScaleTakesTheLongerAndShorterSidesWhateverTheOrientation) {
  struct Case {
    // The longer side is measured against 1024 and the shorter against 768: 1280 / 1024 = 1.25 and
    // 720 / 768 = 0.9375. The portrait row therefore gives the same factors as the landscape one.
    float w, h, scaleW, scaleH;
  } cases[] = {{1280, 720, 1.25f, 0.9375f}, {720, 1280, 1.25f, 0.9375f}, {1024, 768, 1, 1}};
  for (const Case& c : cases) {
    engine::Director::getInstance()->setFrameSize(c.w, c.h);
    engine::Director::getInstance()->setDesignResolutionSize(c.w, c.h, engine::ResolutionPolicy::NO_BORDER);
    services()->RecalcScreenScale();
    EXPECT_FLOAT_EQ(services()->GetScreenScaleW(), c.scaleW);
    EXPECT_FLOAT_EQ(services()->GetScreenScaleH(), c.scaleH);
    // In each row the overall scale equals the shorter side's factor, which is never the larger of
    // the two here.
    EXPECT_FLOAT_EQ(services()->GetScreenScale(), c.scaleH);
  }
}

TEST_F(EngineServicesTest, ScreenScaleIsTakenFromTheWindowNotThePixelFrame) {
  // A 1920 x 1080 phone showing the 1024 x 768 lobby design: the window is the
  // stretched design, 1365.33 x 768, so widgets keep their design size in height
  // and backgrounds widen by 4/3.
  engine::Director::getInstance()->setFrameSize(1920, 1080);
  services()->setDesignSizeAndSceenOrientation(1024, 768);
  EXPECT_NEAR(services()->GetScreenScaleW(), 1.3333f, 1e-3);
  EXPECT_FLOAT_EQ(services()->GetScreenScaleH(), 1);
  EXPECT_FLOAT_EQ(services()->GetScreenScale(), 1);
}

TEST_F(EngineServicesTest, WidgetsScaleByTheEngineServices) {
  engine::Director::getInstance()->setFrameSize(1280, 720);
  engine::Director::getInstance()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::NO_BORDER);
  services()->RecalcScreenScale();
  // The widgets' scale is the services' overall scale, 720 / 768.
  EXPECT_FLOAT_EQ(uikit::ScreenScale(), 0.9375f);
}

TEST_F(EngineServicesTest, ButtonClicksSoundThroughTheEngineServices) {
  // Gets the shared engine services in place before the first tap, since the click sound goes
  // through them.
  services();
  engine::Scene* scene = engine::test::runScene();
  CButton* button = CButton::create("common/tip/ok.png", nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  button->setPosition(engine::Point(512, 384));
  scene->addChild(button);
  auto clicks = [&] { return audio->callsOf("playEffect").size(); };
  engine::test::tapNode(button);
  ASSERT_EQ(clicks(), 1u);
  EXPECT_EQ(audio->callsOf("playEffect")[0].path, "GameSound/btnSound.mp3");
  services()->SetSndEffectEnabled(false);  // a switch only the engine services know
  engine::test::tapNode(button);
  EXPECT_EQ(clicks(), 1u);
  // Enabled and mute are separate switches, and either one silences the click. Switching effects
  // on again first shows that mute is enough alone.
  services()->SetSndEffectEnabled(true);
  services()->SetSndEffectMute(true);
  engine::test::tapNode(button);
  EXPECT_EQ(clicks(), 1u);
}

TEST_F(EngineServicesTest, OrientationChangesOnlyWhenTheFrameDisagrees) {
  services()->ChangeSceenOrientation(true);  // 1024 x 768 is landscape already
  EXPECT_TRUE(env.host.callsOf("changedActivityOrientation").empty());
  // False asks for portrait: the host is told "0", and the frame and design sizes turn from 1024 x
  // 768 to 768 x 1024. Asking again finds the frame already upright, so the host hears nothing
  // more.
  services()->ChangeSceenOrientation(false);
  ASSERT_EQ(env.host.callsOf("changedActivityOrientation").size(), 1u);
  EXPECT_EQ(env.host.callsOf("changedActivityOrientation")[0].args[0], "0");
  engine::Size frame = engine::Director::getInstance()->getFrameSize();
  EXPECT_EQ(frame.width, 768);
  EXPECT_EQ(frame.height, 1024);
  EXPECT_EQ(engine::Director::getInstance()->getDesignResolutionSize().width, 768);
  services()->ChangeSceenOrientation(false);
  EXPECT_EQ(env.host.callsOf("changedActivityOrientation").size(), 1u);
}

TEST_F(EngineServicesTest, LayoutStretchesTheDesignToTheFrame) {
  engine::Director::getInstance()->setFrameSize(1920, 1080);
  services()->setDesignSizeAndSceenOrientation(1024, 768);
  const LayoutTraits& layout = Kestov::SingletonObjectT<LayoutTraits>::instance();
  // The frame is 1920 / 1024 = 1.875 times the design's width but 1080 / 768 = 1.40625 times its
  // height. The height keeps scale 1 and the width takes the ratio of the two, 1.3333, which makes
  // 1024 into 1365.33 with its centre at 682.67.
  EXPECT_NEAR(layout.scaleX, 1.3333f, 1e-3);
  EXPECT_FLOAT_EQ(layout.scaleY, 1);
  EXPECT_NEAR(layout.stretchedWidth, 1365.33f, 1e-2);
  EXPECT_FLOAT_EQ(layout.stretchedHeight, 768);
  EXPECT_NEAR(layout.centerX, 682.67f, 1e-2);
  EXPECT_FLOAT_EQ(layout.centerY, 384);
  engine::Size design = engine::Director::getInstance()->getDesignResolutionSize();
  // The stretched size becomes the design resolution. It has the frame's own proportions, so
  // NO_BORDER has nothing to crop.
  EXPECT_NEAR(design.width, 1365.33f, 1e-2);
  EXPECT_EQ(engine::Director::getInstance()->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
}

TEST_F(EngineServicesTest, PortraitDesignTurnsTheScreen) {
  // The screen is turned before the layout is worked out; the figures below hold only for the
  // turned frame. There 768 / 720 = 1.0667 and 1024 / 1280 = 0.8, so the width is stretched by
  // 1.3333 to 960.
  services()->setDesignSizeAndSceenOrientation(720, 1280);
  EXPECT_EQ(env.host.callsOf("changedActivityOrientation").size(), 1u);
  const LayoutTraits& layout = Kestov::SingletonObjectT<LayoutTraits>::instance();
  // The frame is now 768 x 1024, wider than 720 x 1280: the width is stretched.
  EXPECT_FLOAT_EQ(layout.scaleY, 1);
  EXPECT_NEAR(layout.stretchedWidth, 960, 1e-2);
  // The window is now the stretched 960 x 1280 design.
  EXPECT_FLOAT_EQ(services()->GetScreenScaleW(), 1.25f);
  EXPECT_FLOAT_EQ(services()->GetScreenScaleH(), 1.25f);
}

TEST_F(EngineServicesTest, StretchTable) {
  struct Case {
    // Design size, frame size, then the expected stretch. The axis with the smaller
    // frame-to-design ratio stays at 1 and the other takes the quotient. In the last row 1920 /
    // 1334 = 1.4393 and 1080 / 750 = 1.44, so the height gets 1.0005.
    float w, h, fw, fh, sx, sy;
  } cases[] = {
      {1024, 768, 1920, 1080, 1.3333333f, 1},
      {1024, 768, 1024, 768, 1, 1},
      {1024, 768, 1024, 1024, 1, 1.3333333f},
      {1334, 750, 1920, 1080, 1, 1.0005f},
  };
  for (const Case& c : cases) {
    float sx = 0, sy = 0;
    LayoutTraits::Stretch(c.w, c.h, c.fw, c.fh, &sx, &sy);
    EXPECT_NEAR(sx, c.sx, 1e-3) << c.w << "x" << c.h << " on " << c.fw << "x" << c.fh;
    EXPECT_NEAR(sy, c.sy, 1e-3);
  }
}

TEST_F(EngineServicesTest, StoredEffectMuteSilencesEffectsAndButtonClicks) {
  // Set directly in the store, past SetSndEffectMute, to show that the services honour a stored
  // setting.
  engine::UserDefault::getInstance()->setBoolForKey("SndEffectMute", true);
  EXPECT_TRUE(services()->IsSndEffectMute());
  // An effect id of 0 means that nothing was played.
  EXPECT_EQ(services()->PlaySndEffect("GameSound/btnSound.mp3"), 0u);
  EXPECT_TRUE(audio->callsOf("playEffect").empty());
  EXPECT_FALSE(gameengine::port::ButtonClickSound());
}

TEST_F(EngineServicesTest, MuteSwitchesArePersistedAndFlushed) {
  services()->SetBGMusicMute(true);
  services()->SetSndEffectMute(true);
  services()->SetVoiceChatMute(true);
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // The store is no longer dirty, so each setter has already flushed its change. The reload then
  // makes the values below come from what was saved and not from memory.
  EXPECT_FALSE(store->isDirty());
  store->reload();
  EXPECT_TRUE(store->getBoolForKey("BGMusicMute", false));
  EXPECT_TRUE(store->getBoolForKey("SndEffectMute", false));
  EXPECT_TRUE(store->getBoolForKey("VoiceChatMute", false));
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0);
  EXPECT_FALSE(gameengine::port::ButtonClickSound());
  services()->SetBGMusicMute(false);
  // Unmuting brings back the volume from before, a quarter, which is half of a music value of 0.5.
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
  services()->SetSndEffectMute(false);
  EXPECT_TRUE(gameengine::port::ButtonClickSound());
}

TEST_F(EngineServicesTest, TableAudioChatSilencesEffectsAndVoices) {
  // Until TableAudioChatFinished, clicks, effects and voice clips are dropped and not held back
  // for later: afterwards only the two new requests reach the audio engine.
  services()->TableAudioChatBegin();
  EXPECT_FALSE(gameengine::port::ButtonClickSound());
  EXPECT_EQ(services()->PlaySndEffect("a.mp3"), 0u);
  services()->PlayVoiceChat(1, 2);
  EXPECT_TRUE(audio->callsOf("playEffect").empty());
  services()->TableAudioChatFinished();
  EXPECT_TRUE(gameengine::port::ButtonClickSound());
  EXPECT_NE(services()->PlaySndEffect("a.mp3"), 0u);
  services()->PlayVoiceChat(1, 2);
  ASSERT_EQ(audio->callsOf("playEffect").size(), 2u);
  EXPECT_EQ(audio->callsOf("playEffect")[1].path, env.writableFolder() + "1_2.amr");
}

TEST_F(EngineServicesTest, EffectsSwitchedOffAndVoiceMuteAreSilent) {
  services()->SetSndEffectEnabled(false);
  EXPECT_EQ(services()->PlaySndEffect("a.mp3"), 0u);
  // Effects are on again, so the silence that follows is due to the voice mute alone.
  services()->SetSndEffectEnabled(true);
  services()->SetVoiceChatMute(true);
  services()->PlayVoiceChat(1, 2);
  EXPECT_TRUE(audio->callsOf("playEffect").empty());
}

TEST_F(EngineServicesTest, BackgroundMusicLoopsAndStops) {
  services()->PlayBackgroundMusic("GameSound/bg.mp3");
  ASSERT_EQ(audio->callsOf("playBackgroundMusic").size(), 1u);
  EXPECT_TRUE(audio->callsOf("playBackgroundMusic")[0].loop);
  services()->StopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// Width and height of a saved JPEG, from its frame header.
bool pictureSize(const std::string& bytes, int* width, int* height) {
  // Starts after the two-byte start marker. The bound keeps p[8], the last byte read, inside the
  // data and also turns away input that is too short.
  for (size_t i = 2; i + 8 < bytes.size(); ++i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
    // FF C0 opens a baseline frame header and FF C2 a progressive one. Two bytes of length and one
    // of precision follow the marker, then height and width with the high byte first: 02 80 gives
    // 2 * 256 + 128 = 640.
    if (p[0] == 0xFF && (p[1] == 0xC0 || p[1] == 0xC2)) {
      *height = p[5] << 8 | p[6];
      *width = p[7] << 8 | p[8];
      return true;
    }
  }
  return false;
}

TEST_F(EngineServicesTest, ShareTakesAScreenshotAndHandsItToTheHost) {
  // Share needs a running scene to draw; the next test shows that without one the host is not
  // called.
  env.runScene();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Fixes the scale beforehand, so the check at the end can tell whether Share put it back after
  // drawing the picture.
  scene->setScale(1.0f);
  services()->Share("一起来玩");
  auto shares = env.host.callsOf("Share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].args[0], env.writableFolder() + "Share.jpg");
  EXPECT_EQ(shares[0].args[1], "一起来玩");
  int w = 0, h = 0;
  ASSERT_TRUE(pictureSize(env.readWritable("Share.jpg"), &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // The scene is drawn as it was before.
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
  EXPECT_EQ(scene->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

TEST_F(EngineServicesTest, ShareWithoutASceneSharesNothing) {
  services()->ShareInLobby("x");
  EXPECT_TRUE(env.host.callsOf("Share").empty());
}

class GlobalDataTest : public ::testing::Test {
 protected:
  ServicesTestEnv env;
};

TEST_F(GlobalDataTest, QuickStartGameDefaultsToTheAgentsDefaultGameAndPersists) {
  // The file has to exist before Init reads it. Its DefaultPid is the answer only while no
  // quick-start game has been stored.
  env.writeResource("Agent.xml", "<a><DefaultPid>6007</DefaultPid></a>");
  IAgent::sharedAgent()->Init();
  IGlobalData* data = IGlobalData::sharedGlobalData();
  EXPECT_EQ(data->GetQuickStartRoom(), 6007);
  data->SetQuickStartRoom(5002);
  EXPECT_FALSE(engine::UserDefault::getInstance()->isDirty());
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("quickGame", 0), 5002);
}

TEST_F(GlobalDataTest, ServerTimeKeepsItsOffsetToTheDeviceClock) {
  IGlobalData* data = IGlobalData::sharedGlobalData();
  data->setServerTime(1700000100);
  // The device clock stands at 1700000000, so the offset is 100 seconds. It is added going to
  // server time and subtracted going back, and server time moves on with the device clock.
  EXPECT_EQ(data->getServerTimeOffset(), 100);
  env.clock.Advance(5000);
  EXPECT_EQ(data->getServerTime(), 1700000105);
  EXPECT_EQ(data->ChangeLocalToServerTime(10), 110);
  EXPECT_EQ(data->ChangeServerToLocalTime(110), 10);
}

TEST_F(GlobalDataTest, DefaultHeads) {
  IGlobalData* data = IGlobalData::sharedGlobalData();
  EXPECT_STREQ(data->GetDefaultHead(1), "common/head.png");
  EXPECT_STREQ(data->GetDefaultHead(2), "common/head_1.png");
  EXPECT_STREQ(data->_GetDefaultHead(true), "common/head_1.png");
  EXPECT_STREQ(data->_GetDefaultHead(false), "common/head.png");
  IUser::shareLocalUser()->setSex(1);
  // Without an argument the head follows the local user's sex, 1 here.
  EXPECT_STREQ(data->GetDefaultHead(), "common/head.png");
  // True on the first call already, unlike IsPumpSigninToday below.
  EXPECT_TRUE(data->IsPumpShowchongToday());
}

TEST_F(GlobalDataTest, SigninPopUpGateOpensOncePerLocalDay) {
  // The function returns the seconds to add to local time to reach UTC, hence a negative value
  // east of Greenwich.
  gameengine::SetTimeZoneForTest([] { return -8 * 3600; });  // UTC+8
  // 1700000000 is 22:13 UTC, 06:13 the next morning in UTC+8.
  IGlobalData* data = IGlobalData::sharedGlobalData();
  // Asking changes the answer: the first call of a local day returns false and stores the time,
  // and later calls that day return true.
  EXPECT_FALSE(data->IsPumpSigninToday());
  EXPECT_TRUE(data->IsPumpSigninToday());
  env.clock.Advance(17LL * 3600 * 1000);  // 23:13 local, the same day
  EXPECT_TRUE(data->IsPumpSigninToday());
  env.clock.Advance(1LL * 3600 * 1000);  // 00:13 local: a new day
  EXPECT_FALSE(data->IsPumpSigninToday());
  EXPECT_TRUE(data->IsPumpSigninToday());
  // The stored time is that of the call that opened the new day, 17 + 1 hours after the start.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("Signin", 0), 1700000000 + 18 * 3600);
  // The override is not part of the fixture, so it is removed here to keep it from reaching other
  // tests.
  gameengine::SetTimeZoneForTest(nullptr);
}

}  // namespace
