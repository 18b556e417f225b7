// A marker for fields that an authoring tool shows but does not let one edit. It has no
// run-time behaviour: the program reads and writes such fields as any other.
#pragma once

namespace wb {

struct ReadOnlyAttribute {};

}  // namespace wb
