#pragma once

#include <QByteArray>
#include <QString>

namespace korvanta {

// Whether `signature` (64 bytes) is the Ed25519 signature by `publicKey`
// (32 bytes) of the whole file at `path`. A file that cannot be read, or a
// key or signature of the wrong size, does not verify.
bool verifyUpdateSignature(const QString& path, const QByteArray& signature, const QByteArray& publicKey);

} // namespace korvanta
