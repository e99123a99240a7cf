#include "component/trumpet/TrumpetQueue.h"

#include "GameEngine/Catalogue.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "util/DynamicObject.h"
#include "util/Time.h"

namespace {

// An entry of the type and text, received now.
TRUMPET_DATA arrived(int type, const std::string &text) {
  TRUMPET_DATA entry;
  entry.type = type;
  entry.text = text;
  entry.receiveTime = Kestov::time_milliseconds() / 1000;
  return entry;
}

// Without a weak host: the queue removes its listeners itself.
template <class Message>
int32_t listen(TrumpetQueue *queue, void (TrumpetQueue::*handler)(const Message &)) {
  return gameengine::ListenTyped<Message>(
      *INetManage::shareNetMgr(), nullptr,
      [queue, handler](Message &message) { (queue->*handler)(message); });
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
  TRUMPET_DATA entry = arrived(TRUMPET_DATA::Type_Player, notify.text.Get());
  entry.senderNumber = notify.field1.Get();
  entry.name = notify.senderName.Get();
  entry.senderValue = notify.field4.Get();
  pushNew(entry);
}

void TrumpetQueue::onAnnounceNotify(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY &notify) {
  pushNew(arrived(TRUMPET_DATA::Type_Announce, notify.text.Get()));
}

void TrumpetQueue::onAnnounceNotify2(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY2 &notify) {
  pushNew(arrived(TRUMPET_DATA::Type_Markup, notify.markup.Get()));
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
