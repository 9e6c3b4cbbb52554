// The `do ACTION` player actions: each calls the function the game's own
// button calls.
#include <string>

#include "app/sim/Script.h"

namespace sim {

Json DoAction(SimGame&, const Args& args) {
  throw CommandError("unknown action: " + args.Word(0));
}

}  // namespace sim
