/*
 * Plays the server for one hand by wrapping the core's dealer. Start lets the core deal at once
 * but holds back its first messages, while NextStage hands the local tiles out in four stages,
 * driven by the client's set-aside answers through OnClient. stage_ counts from 0 before the start
 * to 5 once the deal is over, and gates play and reconnect. After that, requests go to the core
 * and its replies pass through Translate, which rewrites offers and notices into this game's
 * layout. The auto player at the end answers the client's own widgets.
 */
#include "ZJKMJDealer.h"

#include "ZJKMJGame.h"
#include "util/StringFormat.h"

namespace ZJKMJ {

namespace {

using MJCore::Payload;

Payload Encode(tproto::MessageWithOpcode& message) {
  Payload out(static_cast<size_t>(message.GetSerializedSize()));
  message.Serialize(out.data());
  return out;
}

// An empty payload counts as a failure, so callers need no check of their own before decoding.
template <class Message>
bool Decode(const Payload& payload, Message* message) {
  return !payload.empty() && message->Unserialize(payload.data(), payload.data() + payload.size());
}

// `from` less one of each of `tiles`.
std::string Without(std::string from, const std::string& tiles) {
  // Takes out one copy per listed tile, so duplicates survive: 0x11 0x11 0x31 less 0x11 leaves
  // 0x11 0x31. A listed tile that is not there is ignored.
  for (char c : tiles) {
    const size_t at = from.find(c);
    if (at != std::string::npos) from.erase(at, 1);
  }
  return from;
}

uint32_t OpcodeOf(const Payload& payload) {
  // The opcode is the first four bytes, lowest first: 0x10 0x27 0x00 0x00 reads as 0x2710. A
  // shorter payload gives 0. The top byte is cast before its shift so that it cannot run into the
  // sign bit of an int.
  if (payload.size() < 4) return 0;
  return payload[0] | payload[1] << 8 | payload[2] << 16 | static_cast<uint32_t>(payload[3]) << 24;
}

trelon::ZJKMJ_OPERATE FromCore(int op, int card) {
  std::vector<Entry> tiles;
  // Card 0 means the operation names no tile, so the record gets an empty tile list instead of a
  // tile 0.
  if (card != 0) tiles.push_back({static_cast<uint8_t>(card), kHandMark});
  return MakeOperate(op, tiles, 0);
}

template <class Operate>
std::vector<trelon::ZJKMJ_OPERATE> FromCore(const std::vector<Operate>& offers) {
  std::vector<trelon::ZJKMJ_OPERATE> out;
  for (const Operate& o : offers) out.push_back(FromCore(o.op, o.card));
  return out;
}

MJCore::DealerRules Rules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  // The core's start message is suppressed here because ZJKMJDealer::Start sends its own; Start
  // also drops the empty payload this returns.
  rules.encodeStart = [](const MJCore::GameStart&) { return Payload(); };
  rules.encodePick = [](const trelon::MJMSG_PICKCARD& pick) {
    trelon::MSG_ZJKMJ_PICKCARD m;
    m.remain = pick.remain;
    m.chair = pick.chair;
    m.card = pick.card;
    m.operates.Get() = FromCore(pick.operates.Get());
    return Encode(m);
  };
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_ZJKMJ_GAMEEND m;
    m.outcome = end.kind;
    m.banker = end.banker;
    m.winner = end.winner;
    // The winner is entered as its own discarder, in keeping with the self-drawn win marked below.
    m.discarder = end.winner;
    m.hand = hand;
    m.winTile = winTile;
    for (int c = 0; c < 4; ++c) {
      m.gold.Get().push_back(end.gold[c]);
      m.score.Get().push_back(end.score[c]);
    }
    if (end.kind != MJCore::kDrawn) m.fans.Get().push_back(15);  // 提溜: a self-drawn win
    return Encode(m);
  };
  rules.encodeReconnect = [](const MJCore::Reconnect& r) {
    trelon::MSG_ZJKMJ_RECONNECT m;
    m.banker = r.banker;
    m.remain = r.remain;
    // The four chairs must exist before the loop writes to them by index.
    m.chairs.Get().resize(4);
    for (size_t c = 0; c < 4; ++c) {
      const MJCore::ReconnectChair& chair = r.chairs[c];
      m.autoPlay.Get().push_back(chair.autoPlay);
      m.chairs[c].discards = chair.discards;
      m.chairs[c].hand = chair.hand;
      m.chairs[c].melds.Get() = FromCore(chair.melds);
    }
    m.turnChair = r.turnChair;
    m.mustDiscard = r.mustDiscard;
    m.operates.Get() = FromCore(r.offers);
    return Encode(m);
  };
  return rules;
}

}  // namespace

ZJKMJDealer::ZJKMJDealer(uint32_t seed, int claimDiscard) : hand_(Rules(), seed, 6, claimDiscard) {}

std::vector<uint32_t> ZJKMJDealer::ClientOpcodes() {
  const MJCore::RuleTraits& t = Traits();
  return {static_cast<uint32_t>(trelon::MSG_ZJKMJ_KOU_REQUEST::kOpcode),
          static_cast<uint32_t>(t.Opcode(t.numbers.pushCardRequest)),
          static_cast<uint32_t>(t.Opcode(t.numbers.operateRequest)),
          static_cast<uint32_t>(t.Opcode(t.numbers.autoRequest))};
}

std::vector<Payload> ZJKMJDealer::Start() {
  std::vector<Payload> out;
  // A hand starts once; a second call returns nothing and leaves the running deal alone.
  if (stage_ != 0) return out;
  // The core has to deal before LocalHand is read. Its messages wait in firstTurn_ until the last
  // stage is done, or the client would be offered a turn in the middle of the deal.
  for (Payload& p : hand_.Start())
    if (!p.empty()) firstTurn_.push_back(p);
  local_ = hand_.LocalHand();
  trelon::MSG_ZJKMJ_GAMESTART start;
  start.banker = 0;
  out.push_back(Encode(start));
  std::vector<Payload> first = NextStage("", "");
  out.insert(out.end(), first.begin(), first.end());
  return out;
}

// Closes the current stage with the given answer, then opens the next. From stage 0 there is
// nothing to close. Answering stage 1 sends four notices about tiles 0 to 3, then the question for
// tiles 4 to 7. Answering stage 3 also runs through stage 4, so stage_ goes from 3 to 5 in one
// call.
std::vector<Payload> ZJKMJDealer::NextStage(const std::string& kou, const std::string& ming) {
  std::vector<Payload> out;
  if (stage_ > 0) {
    // What the last stage dealt every chair: the local player's answer as asked.
    const bool last = stage_ == 4;
    const size_t from = static_cast<size_t>(stage_ - 1) * 4;
    // Stage 2 starts at tile 4 and takes four; stage 4 starts at 12 and takes the rest, two of
    // fourteen. Tiles set aside or shown are left out and reported apart.
    const std::string dealt = Without(local_.substr(from, last ? std::string::npos : 4), kou + ming);
    for (int chair = 0; chair < 4; ++chair) {
      trelon::MSG_ZJKMJ_DELIVER_NOTIFY notice;
      notice.chair = chair;
      // Other chairs' tiles go out as zero bytes, which tell their number but not their faces:
      // four per stage, one in the last.
      notice.tiles = chair == 0 ? dealt : std::string(last ? 1 : 4, '\0');
      if (chair == 0) {
        kou_ += kou;
        ming_ += ming;
        notice.kouCount = static_cast<int>(kou.size());
        notice.mingCards = ming;
      }
      notice.complete = last;
      out.push_back(Encode(notice));
    }
    if (last) {
      // Stage 5 marks the deal as over, and the core's held-back first turn follows the last
      // notices.
      ++stage_;
      out.insert(out.end(), firstTurn_.begin(), firstTurn_.end());
      return Translate(out);
    }
  }
  ++stage_;
  trelon::MSG_ZJKMJ_DELIVER_KOU deliver;
  deliver.stage = stage_;
  if (stage_ < 4) {
    deliver.tiles = local_.substr(static_cast<size_t>(stage_ - 1) * 4, 4);
    deliver.limit = stage_ == 1 ? 0 : 2;
    out.push_back(Encode(deliver));
    return out;
  }
  deliver.remain = hand_.Remain();
  out.push_back(Encode(deliver));
  // The last stage asks nothing: its tiles come at once.
  std::vector<Payload> rest = NextStage("", "");
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

Payload ZJKMJDealer::Reconnect() const {
  // The core already holds the full hand during the deal, so reconnecting then would give away
  // tiles not yet delivered.
  if (stage_ <= 4) return Payload();
  Payload state = hand_.Reconnect();
  if (kou_.empty() && ming_.empty()) return state;
  trelon::MSG_ZJKMJ_RECONNECT m;
  // A state that does not decode, such as an empty one, is returned as it came.
  if (!Decode(state, &m) || m.chairs.size() < 1) return state;
  m.chairs[0].hand = Without(m.chairs[0].hand.Get(), kou_ + ming_);
  m.chairs[0].kouCount = static_cast<int>(kou_.size());
  m.chairs[0].mingCards = ming_;
  return Encode(m);
}

std::vector<Payload> ZJKMJDealer::Translate(std::vector<Payload> payloads) const {
  const MJCore::RuleTraits& t = Traits();
  // Messages with other opcodes, and those that fail to decode, pass through unchanged.
  for (Payload& p : payloads) {
    const uint32_t opcode = OpcodeOf(p);
    if (opcode == static_cast<uint32_t>(t.Opcode(t.numbers.operateNotify))) {
      trelon::MJMessage<trelon::MJMSG_OPERATE_NOTIFY> core(static_cast<int32_t>(opcode));
      if (!Decode(p, &core)) continue;
      trelon::MSG_ZJKMJ_OPERATE_NOTIFY notice;
      notice.sourceChair = core.sourceChair;
      notice.chair = core.chair;
      notice.operate = MakeOperate(core.op, {{static_cast<uint8_t>(core.card.Get()), kHandMark}}, 0);
      p = Encode(notice);
    } else if (opcode == static_cast<uint32_t>(t.Opcode(t.numbers.operate))) {
      trelon::MJMessage<trelon::MJMSG_OPERATE> core(static_cast<int32_t>(opcode));
      if (!Decode(p, &core)) continue;
      trelon::MSG_ZJKMJ_OPERATE offer;
      offer.chair = core.chair;
      offer.operates.Get() = FromCore(core.operates.Get());
      p = Encode(offer);
    }
  }
  return payloads;
}

std::vector<Payload> ZJKMJDealer::OnClient(uint32_t opcode, const Payload& payload) {
  const MJCore::RuleTraits& t = Traits();
  if (opcode == static_cast<uint32_t>(trelon::MSG_ZJKMJ_KOU_REQUEST::kOpcode)) {
    trelon::MSG_ZJKMJ_KOU_REQUEST request;
    // The answer must name the stage now open: a request for stage 1 arriving in stage 2 is
    // dropped, so a repeated answer cannot advance the deal twice.
    if (!Decode(payload, &request) || request.stage != stage_ || stage_ < 1 || stage_ > 3) return {};
    return NextStage(request.kouCards, request.mingCards);
  }
  if (stage_ <= 4) return {};  // nothing is played before the deal is over
  if (opcode == static_cast<uint32_t>(t.Opcode(t.numbers.operateRequest))) {
    trelon::MSG_ZJKMJ_OPERATE_REQUEST request;
    if (!Decode(payload, &request)) return {};
    // The core knows one operation and one tile, so the request is cut down to those before it is
    // forwarded.
    trelon::MJMessage<trelon::MJMSG_OPERATE_REQUEST> core(static_cast<int32_t>(opcode));
    core.op = request.operate->op;
    core.card = FirstTile(request.operate.Get());
    return Translate(hand_.OnClient(opcode, Encode(core)));
  }
  return Translate(hand_.OnClient(opcode, payload));
}

bool ZJKMJAutoPlayer::AnswerBar(MJGame* game) {
  auto* table = dynamic_cast<ZJKMJGame*>(game);
  if (table == nullptr) return false;
  ZJKMJKouPanel* panel = table->GetKouPanel();
  // A deal-stage panel comes before the bar, and an answered one that is still visible is passed
  // over.
  if (panel != nullptr && panel->isVisible() && !panel->IsAnswered()) {
    Say(panel->GetType() == ZJKMJKouPanel::Kou ? "不扣" : "不明风");
    panel->OnNo();
    return true;
  }
  CMJPlayer0* local = table->GetZLocalSeat();
  ZJKMJBtn* bar = local != nullptr ? local->GetZBar() : nullptr;
  if (bar == nullptr || local->GetZBarSerial() == answeredBar_) return false;
  // Remembering the serial keeps a bar that stays on screen from being answered again on the next
  // call.
  answeredBar_ = local->GetZBarSerial();
  if (AnyOp(bar->GetOffers(), MJCore::kOpHu)) {
    Say("胡");
    bar->OnHuClick();
    return true;
  }
  Say("过");
  bar->OnPassClick();
  // A pass returns false, the same as having no bar to answer, while a hu or a panel answer
  // returns true.
  return false;
}

}  // namespace ZJKMJ
