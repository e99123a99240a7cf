// Keeping the local user in step with the server: the login reply fills the user,
// the room list and the server time; the role-data notification replaces the
// user's base info, coins, VIP and tip flags (each raising its change event); the
// scene, table, check-in, relief and task replies update the user's route and
// figures. The network manager owns one and feeds it from its own bus; the
// connection and login logic stays there. Main thread.
#pragma once

#include <cstdint>

#include "GameEngine/Catalogue.h"
#include "util/EventDispatcher.h"

class IAgent;
class IUser;

class LocalUserSync {
 public:
  // bus: the network manager's, where the messages arrive and the change events go.
  explicit LocalUserSync(Kestov::EventDispatcher& bus) : bus_(bus) {}
  LocalUserSync(const LocalUserSync&) = delete;
  LocalUserSync& operator=(const LocalUserSync&) = delete;

  // Registers the listeners of the role data and of the scene, table, check-in,
  // relief and task replies.
  void Listen();
  // A successful login reply: the user, the room list (filled once per process)
  // and the server time; the user is then present.
  void ApplyLogin(const trelon::MSG_LOBBY_LOGIN_REPLY& reply);
  // The request that tells the server the host's name, head and sex, when they
  // differ from what the login reply said; false when there is nothing to report.
  static bool ProfileReport(IUser& user, IAgent& agent, trelon::MSG_ROLE_CHANGE_PROPERTY_REQUEST* request);

  // The user the last successful login was for (0 before one).
  uint32_t LoggedInUserId() const { return loggedInUserId_; }

 private:
  void OnRoleData(const trelon::MSG_LOBBY_ROLE_DATA_NOTIFY& notify);

  Kestov::EventDispatcher& bus_;
  uint32_t loggedInUserId_ = 0;
};
