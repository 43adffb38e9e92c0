/*
 * Decodes the Base32 secret with liboath and derives six digits from it and the current time,
 * using the library's default step and start; the decoded key is allocated by liboath and freed
 * here.
 */
#include "authenticator_code.h"

#include <QByteArray>

#include <liboath/oath.h>

#include <cstdlib>
#include <ctime>

namespace zelk {

QString TotpCode(const QString& base32Secret) {
    const QByteArray text = base32Secret.toLatin1();
    char* secret = nullptr;
    std::size_t length = 0;
    oath_init();
    if (oath_base32_decode(text.constData(), static_cast<std::size_t>(text.size()), &secret, &length) !=
        OATH_OK)
        return {};
    char code[16] = {};
    oath_totp_generate(secret, length, std::time(nullptr), OATH_TOTP_DEFAULT_TIME_STEP_SIZE,
                       OATH_TOTP_DEFAULT_START_TIME, 6, code);
    std::free(secret);
    return QString::fromLatin1(code);
}

} // namespace zelk
