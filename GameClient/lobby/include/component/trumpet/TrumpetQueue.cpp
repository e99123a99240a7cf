/*
 * Turns three kinds of server broadcast into TRUMPET_DATA entries and keeps them in a bounded
 * deque. The constructor registers one listener for each kind; the handlers fill an entry and pass
 * it to pushNew, which appends and trims, while popItem takes from the front.
 */
#include "component/trumpet/TrumpetQueue.h"

#include "GameEngine/Catalogue.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "util/DynamicObject.h"
#include "util/Time.h"

namespace {

// An entry of the type and text, received now.
TRUMPET_DATA arrived(int type, const std::string& text) {
  TRUMPET_DATA entry;
  entry.type = type;
  entry.text = text;
  // Milliseconds are cut to whole seconds: 1999 becomes 1.
  entry.receiveTime = Kestov::time_milliseconds() / 1000;
  return entry;
}

// Message is deduced from the handler's signature. The listener keeps a bare queue pointer, so it
// must not outlive the queue; the host passed here ends it.
template <class Message>
void listen(TrumpetQueue* queue, Kestov::WeakHost* host, void (TrumpetQueue::*handler)(const Message&)) {
  gameengine::ListenTyped<Message>(*INetManage::shareNetMgr(), host,
                                   [queue, handler](Message& message) { (queue->*handler)(message); });
}

}  // namespace

TrumpetQueue* TrumpetQueue::CheckExists() { return Kestov::DynamicObjectT<TrumpetQueue>::CheckExists(); }

TrumpetQueue::TrumpetQueue() {
  listen(this, &m_weakHost, &TrumpetQueue::onTrumpetNotify);
  listen(this, &m_weakHost, &TrumpetQueue::onAnnounceNotify);
  listen(this, &m_weakHost, &TrumpetQueue::onAnnounceNotify2);
}

// Cuts the listeners off before the members they use are destroyed.
TrumpetQueue::~TrumpetQueue() { m_weakHost.Unlink(); }

void TrumpetQueue::onTrumpetNotify(const trelon::MSG_LOBBY_TRUMPET_NOTIFY& notify) {
  TRUMPET_DATA entry = arrived(TRUMPET_DATA::Type_Player, notify.text.Get());
  entry.senderNumber = notify.field1.Get();
  entry.name = notify.senderName.Get();
  entry.senderValue = notify.field4.Get();
  pushNew(entry);
}

void TrumpetQueue::onAnnounceNotify(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY& notify) {
  pushNew(arrived(TRUMPET_DATA::Type_Announce, notify.text.Get()));
}

void TrumpetQueue::onAnnounceNotify2(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY2& notify) {
  pushNew(arrived(TRUMPET_DATA::Type_Markup, notify.markup.Get()));
}

void TrumpetQueue::pushNew(const TRUMPET_DATA& entry) {
  m_entries.push_back(entry);
  // The size is tested again before each step, so one entry too many costs one removal. erase
  // returns the following entry, hence the iterator advances only when an entry is kept.
  for (auto it = m_entries.begin(); it != m_entries.end() && m_entries.size() > kMaxEntries;) {
    if (it->type != TRUMPET_DATA::Type_Announce)
      it = m_entries.erase(it);
    else
      ++it;
  }
  while (m_entries.size() > kMaxEntries) m_entries.pop_front();
}

bool TrumpetQueue::popItem(TRUMPET_DATA& entry) {
  if (m_entries.empty()) return false;
  entry = m_entries.front();
  m_entries.pop_front();
  return true;
}
