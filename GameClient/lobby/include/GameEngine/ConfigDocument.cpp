/*
 * Parses the XML text with tinyxml2 and copies what it finds into the caller's struct. Parse
 * errors and a missing version return before values is touched; servers are gathered in a local
 * list and moved in whole, while activities are refilled in place. Nothing kept in values points
 * into the document, which is destroyed on return.
 */
#include "GameEngine/ConfigDocument.h"

#include <tinyxml2.h>

namespace gameengine {

bool LoadConfigText(const char* data, size_t size, ConfigValues& values) {
  if (!data || size == 0) return false;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  int version = 0;
  if (root->QueryIntAttribute("version", &version) != tinyxml2::XML_SUCCESS) return false;
  values.version = version;

  if (const tinyxml2::XMLElement* jiuji = root->FirstChildElement("jiuji")) {
    int limit = 0;
    if (jiuji->QueryIntAttribute("limitGold", &limit) == tinyxml2::XML_SUCCESS) {
      values.jiujiLimit = limit;
    }
  }

  const tinyxml2::XMLElement* servers = root->FirstChildElement("servers");
  if (!servers) return false;
  std::vector<SERVER_ITEM> list;
  for (const tinyxml2::XMLElement* item = servers->FirstChildElement("item"); item;
       item = item->NextSiblingElement("item")) {
    const char* ip = item->Attribute("ip");
    int port = 0;
    // An item without an ip or a readable port is skipped and is not an error, so the list can end
    // up empty and still replace the old servers.
    if (!ip || item->QueryIntAttribute("port", &port) != tinyxml2::XML_SUCCESS) continue;
    if (port < 1 || port > 65534) continue;
    list.push_back(SERVER_ITEM{ip, static_cast<uint16_t>(port)});
  }
  values.servers = std::move(list);

  if (const tinyxml2::XMLElement* activities = root->FirstChildElement("activities")) {
    // Cleared only when the element exists: a document without it keeps the activities loaded
    // before.
    values.activities.clear();
    for (const tinyxml2::XMLElement* item = activities->FirstChildElement("item"); item;
         item = item->NextSiblingElement("item")) {
      ACTIVITY_ITEM a;
      if (item->QueryIntAttribute("id", &a.id) != tinyxml2::XML_SUCCESS) continue;
      if (item->QueryIntAttribute("logo", &a.logo) != tinyxml2::XML_SUCCESS) continue;
      if (const char* content = item->Attribute("content")) a.content = content;
      if (const char* url = item->Attribute("url")) a.url = url;
      values.activities.push_back(std::move(a));
    }
  }
  return true;
}

}  // namespace gameengine
