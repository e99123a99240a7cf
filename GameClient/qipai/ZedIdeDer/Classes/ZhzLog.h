// One name for the refusals the rules model logs (hostile server input and
// calls outside the model's contract).
#pragma once

namespace ZedIdeDer {

void ZhzLogError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ZedIdeDer
