// Text dump of a node tree, one line per node, indented two spaces per level:
//   <Type> [name="..."] [tag=N] pos=(x,y) size=(w,h) [hidden] [opacity=N]
//       [shown=N] [z=N] [scale=(x,y)] [rot=D] [color=(r,g,b)] <extra>
// where extra is type-specific (label text and font, texture source, flips).
// Values print with up to two decimals; the bracketed fields only when they
// differ from the default (shown: the displayed opacity, when cascaded).
#pragma once

#include <string>

namespace engine {

class Node;

std::string dumpNodeTree(const Node* root);
// One node's line, without indentation.
std::string describeNode(const Node* node);

}  // namespace engine
