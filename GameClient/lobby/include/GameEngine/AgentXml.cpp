/*
 * Overlays the settings passed in with what an XML document supplies. Parsing is finished before
 * the first field is written, so a document that does not parse leaves the settings untouched.
 * After that each value is taken on its own, and one absent or unreadable attribute does not stop
 * the rest.
 */
#include "GameEngine/AgentXml.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace gameengine {
namespace {

// Text content read as a decimal integer, as atoi does; an element without text
// keeps the value.
void readInt(const tinyxml2::XMLElement* root, const char* name, int32_t& value) {
  const tinyxml2::XMLElement* e = root->FirstChildElement(name);
  if (!e || !e->GetText()) return;
  // Text that does not start with a number gives 0 and replaces the default: "abc" becomes 0 and
  // "12x" becomes 12.
  value = static_cast<int32_t>(std::strtol(e->GetText(), nullptr, 10));
}

// Unlike readInt, an element that is present but empty does change the value: <UpdateAddr/> clears
// the address.
void readText(const tinyxml2::XMLElement* root, const char* name, std::string& value) {
  const tinyxml2::XMLElement* e = root->FirstChildElement(name);
  if (!e) return;
  value = e->GetText() ? e->GetText() : "";
}

}  // namespace

bool ApplyAgentXml(const char* data, size_t size, AgentSettings& settings) {
  if (!data || size == 0) return false;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;

  if (const tinyxml2::XMLElement* login = root->FirstChildElement("Login")) {
    // The query functions write to their target only on success, so a missing or unreadable
    // attribute keeps the setting.
    login->QueryBoolAttribute("Anonymous", &settings.anonymousLogin);
    login->QueryBoolAttribute("platformLogin", &settings.platformLogin);
  }
  if (const tinyxml2::XMLElement* versions = root->FirstChildElement("versions")) {
    int build = settings.buildVersion;
    if (versions->QueryIntAttribute("buildVersion", &build) == tinyxml2::XML_SUCCESS) {
      settings.buildVersion = build;
    }
    if (const char* v = versions->Attribute("version")) settings.version = v;
  }
  readInt(root, "AppId", settings.appId);
  readInt(root, "PartnerId", settings.clientPartner);
  readInt(root, "ExpectedSid", settings.expectedSid);
  readText(root, "UpdateAddr", settings.updateAddr);
  readInt(root, "DefaultPid", settings.defaultPid);
  readText(root, "ShareWords", settings.shareWords);
  return true;
}

}  // namespace gameengine
