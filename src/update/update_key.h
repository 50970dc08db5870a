// The public key updates must be signed with, as compiled in. It lives in a
// translation unit of its own (generated from the build setting
// TIRVOLO_UPDATE_PUBLIC_KEY into the update library), so that a program
// linking its own definition of BuiltUpdateKey() carries that key instead.
#pragma once

namespace tirvolo {

// The minisign public key (its base64 line, or the whole key file); empty
// when the build has none.
const char* BuiltUpdateKey();

}  // namespace tirvolo
