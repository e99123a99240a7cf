// Text dump of a node tree, one line per node, indented two spaces per level:
//   <Type> [name="..."] [tag=N] pos=(x,y) size=(w,h) [hidden] [opacity=N] <extra>
// where extra is type-specific (label text, texture source, colour ...).
// Values print with up to two decimals; opacity only when not 255.
#pragma once

#include <string>

namespace engine {

class Node;

std::string dumpNodeTree(const Node* root);
// One node's line, without indentation.
std::string describeNode(const Node* node);

}  // namespace engine
