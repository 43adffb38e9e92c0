// The code a person's authenticator shows for a two-factor secret, for the tests that log in with
// one: the service's own and the game client's. The service only ever checks codes, so the tests
// compute them here, apart from the code they test, from the Base32 secret that add-user prints.
#pragma once

#include <QString>

namespace zelk {

// The current six-digit code of `base32Secret`; empty when the secret does not decode.
QString TotpCode(const QString& base32Secret);

} // namespace zelk
