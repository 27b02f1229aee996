#include "platform/updates/update_signature.h"

#include <QFile>

#include <sodium.h>

namespace korvanta {

bool verifyUpdateSignature(const QString& path, const QByteArray& signature, const QByteArray& publicKey)
{
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // Safe to call more than once, and from any thread.
    if (sodium_init() < 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // An empty file cannot be mapped; it is signed like any other.
    const uchar* data = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar*>("");
    if (!data)
        return false;
    const int result = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), data,
                                                   static_cast<unsigned long long>(size),
                                                   reinterpret_cast<const unsigned char*>(publicKey.constData()));
    return result == 0;
}

} // namespace korvanta
