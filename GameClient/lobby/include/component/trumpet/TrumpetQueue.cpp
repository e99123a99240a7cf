#include "component/trumpet/TrumpetQueue.h"

#include "GameEngine/Catalogue.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "util/DynamicObject.h"
#include "util/Time.h"

namespace {

int64_t nowSeconds() { return Kestov::time_milliseconds() / 1000; }

template <class Message>
int32_t listen(TrumpetQueue *queue, void (TrumpetQueue::*handler)(const Message &)) {
  return INetManage::shareNetMgr()->AddListener(
      Message::kOpcode,
      [queue, handler](int32_t, int32_t, int64_t a, int64_t) {
        Message message;
        if (gameengine::ParseEvent(a, message)) (queue->*handler)(message);
      },
      nullptr, 0);
}

}  // namespace

TrumpetQueue *TrumpetQueue::CheckExists() { return Kestov::DynamicObjectT<TrumpetQueue>::CheckExists(); }

TrumpetQueue::TrumpetQueue() {
  m_listeners[0] = listen(this, &TrumpetQueue::onTrumpetNotify);
  m_listeners[1] = listen(this, &TrumpetQueue::onAnnounceNotify);
  m_listeners[2] = listen(this, &TrumpetQueue::onAnnounceNotify2);
}

TrumpetQueue::~TrumpetQueue() {
  // The listeners live as long as the queue (the network manager outlives it).
  for (int32_t id : m_listeners) INetManage::shareNetMgr()->RemoveListener(id);
}

void TrumpetQueue::onTrumpetNotify(const trelon::MSG_LOBBY_TRUMPET_NOTIFY &notify) {
  TRUMPET_DATA entry;
  entry.type = TRUMPET_DATA::Type_Player;
  entry.senderNumber = notify.field1.Get();
  entry.name = notify.senderName.Get();
  entry.text = notify.text.Get();
  entry.senderValue = notify.field4.Get();
  entry.receiveTime = nowSeconds();
  pushNew(entry);
}

void TrumpetQueue::onAnnounceNotify(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY &notify) {
  TRUMPET_DATA entry;
  entry.type = TRUMPET_DATA::Type_Announce;
  entry.text = notify.text.Get();
  entry.receiveTime = nowSeconds();
  pushNew(entry);
}

void TrumpetQueue::onAnnounceNotify2(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY2 &notify) {
  TRUMPET_DATA entry;
  entry.type = TRUMPET_DATA::Type_Markup;
  entry.text = notify.markup.Get();
  entry.receiveTime = nowSeconds();
  pushNew(entry);
}

void TrumpetQueue::pushNew(const TRUMPET_DATA &entry) {
  m_entries.push_back(entry);
  for (auto it = m_entries.begin(); it != m_entries.end() && m_entries.size() > kMaxEntries;) {
    if (it->type != TRUMPET_DATA::Type_Announce)
      it = m_entries.erase(it);
    else
      ++it;
  }
  while (m_entries.size() > kMaxEntries) m_entries.pop_front();
}

bool TrumpetQueue::popItem(TRUMPET_DATA &entry) {
  if (m_entries.empty()) return false;
  entry = m_entries.front();
  m_entries.pop_front();
  return true;
}
