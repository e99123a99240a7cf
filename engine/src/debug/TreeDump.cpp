/*
 * Renders a node tree as indented text, one line per node, leaving out optional values that hold
 * their usual setting. The dump walks getChildren depth first and takes each line from
 * describeNode, which ends by letting the node append details of its own through describeExtra.
 */
#include "engine/TreeDump.h"

#include "engine/Node.h"

namespace engine {

std::string describeNode(const Node* node) {
  if (!node) return "(null)";
  std::string out = node->typeName();
  if (!node->getName().empty()) out += " name=\"" + node->getName() + "\"";
  if (node->getTag() != kInvalidTag) out += " tag=" + std::to_string(node->getTag());
  out += " pos=" + toString(node->getPosition());
  out += " size=" + toString(node->getContentSize());
  if (!node->isVisible()) out += " hidden";
  if (node->getOpacity() != 255) out += " opacity=" + std::to_string(node->getOpacity());
  if (node->getDisplayedOpacity() != node->getOpacity())
    out += " shown=" + std::to_string(node->getDisplayedOpacity());
  if (node->getZOrder() != 0) out += " z=" + std::to_string(node->getZOrder());
  if (node->getScaleX() != 1 || node->getScaleY() != 1)
    out += " scale=" + toString(Point(node->getScaleX(), node->getScaleY()));
  if (node->getRotation() != 0) {
    std::string r = toString(Point(node->getRotation(), 0));  // "(d,0)"
    // For a rotation of 45 the text is "(45,0)": the comma is at index 3, so substr(1, 2) gives
    // "45".
    out += " rot=" + r.substr(1, r.find(',') - 1);
  }
  const Color3B& c = node->getColor();
  if (c != Color3B::WHITE)
    out += " color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  node->describeExtra(out);
  return out;
}

namespace {
void dumpInto(const Node* node, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += describeNode(node);
  out += "\n";
  // Checked after the node's own line is written, so nodes at depth 201 are still printed but
  // their children are not.
  if (depth > 200) return;
  for (const Node* c : node->getChildren()) dumpInto(c, depth + 1, out);
}
}  // namespace

std::string dumpNodeTree(const Node* root) {
  std::string out;
  if (!root) return "(null)\n";
  dumpInto(root, 0, out);
  return out;
}

}  // namespace engine
