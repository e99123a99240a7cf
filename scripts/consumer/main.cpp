// What a host does first with the client library: reach the services, encode a
// login request as it goes on the wire. Prints the payload size; exit 0 on success.
#include <cstdio>

#include "GameEngine/Catalogue.h"
#include "GameEngine/IUser.h"
#include "GameEngine/Services.h"
#include "tproto/Payload.h"

int main() {
  trelon::MSG_LOBBY_LOGIN_REQUEST request;
  request.appId = 4001;
  request.userSn = "consumer";
  const std::vector<uint8_t> payload = tproto::EncodePayload(request);
  const bool present = IUser::shareLocalUser()->IsLocalUserExist();
  gameengine::Services::Reset();
  std::printf("login request: %zu bytes, user present: %d\n", payload.size(), present ? 1 : 0);
  return payload.size() > 4 && !present ? 0 : 1;
}
