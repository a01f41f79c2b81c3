/*
 * Reads and writes the database connection settings held under one settings key: the connection
 * text, the user ID and a password stored as a 57-byte image (a length byte, then code page 932
 * bytes) enciphered with Blowfish in 64-bit CFB mode. The constructor starts from the default
 * password image, and ReadRegistry replaces it only when DecodeSeting accepts a stored value;
 * GetPassword turns the image back into text. EncodeSeting and WriteRegistry take the opposite
 * direction with the same key and IV, so a value written here deciphers on reading.
 */
#include "app/dbseting.h"

#include "common/cp932.h"
#include "platform/files/file_access.h"
#include "platform/settings/blowfish_cfb.h"
#include "platform/settings/settings_key.h"

#include <algorithm>
#include <cerrno>

const QString TDBSeting::KeyPath = QStringLiteral("\\Software\\Quorvex\\Lumorind5");
const QString TDBSeting::DefaultPassword = QStringLiteral("4!+&=9-%");

namespace {

// The constants every tool that prepares the value shares with the application.
const QByteArray kCipherKey = QByteArrayLiteral("KdhTwqPLmvbaRsyeXoZfUnGcjHiQtpMWrkNEuBYl");
const QByteArray kCipherIv = QByteArrayLiteral("vandrelo");

const QString kConnection = QStringLiteral("Connection");
const QString kId = QStringLiteral("ID");
const QString kSeting = QStringLiteral("DBSeting");

// Builds the fixed-size image: byte 0 holds the length, the bytes follow and the rest stays zero.
// For example, a 3-byte password gives 3, then the three bytes, then 53 zeros. Callers must keep
// the input at 56 bytes or fewer, as EncodeSeting checks.
QByteArray shortStringImage(const QByteArray& bytes) {
    QByteArray image(TDBSeting::SetingSize, '\0');
    image[0] = static_cast<char>(bytes.size());
    image.replace(1, bytes.size(), bytes);
    return image;
}

}  // namespace

// The default password stays in password_ until a stored DBSeting value deciphers.
TDBSeting::TDBSeting() {
    const QByteArray image = shortStringImage(DefaultPassword.toLatin1());
    std::copy(image.cbegin(), image.cend(), password_.begin());
}

QStringList TDBSeting::ReadRegistry() {
    const auto key = lum::SettingsKey::open(KeyPath);
    if (!key) return {};
    // Found is set as soon as the key opens, even if every value then turns out to have the wrong
    // type.
    Found = true;
    QStringList errors;
    auto typeError = [&](const QString& name) {
        errors << QStringLiteral("設定値 %1 の種類が正しくありません。").arg(name);
    };
    // Each value is read in its own try, so a wrong type in one still lets the others be read.
    try {
        Connection = key->readText(kConnection);
    } catch (const lum::SettingTypeError&) {
        typeError(kConnection);
    }
    try {
        ID = key->readText(kId);
    } catch (const lum::SettingTypeError&) {
        typeError(kId);
    }
    try {
        const QByteArray stored = key->readBinary(kSeting);
        // A value shorter than 57 bytes is neither deciphered nor reported, and the default
        // password stays.
        if (stored.size() > SetingSize) {
            errors << QStringLiteral("設定値 DBSeting が %1 バイトあります（%2 バイトまで）。").arg(stored.size()).arg(SetingSize);
        } else if (stored.size() == SetingSize && !DecodeSeting(stored)) {
            errors << QStringLiteral("設定値 DBSeting を復号できません。");
        }
    } catch (const lum::SettingTypeError&) {
        typeError(kSeting);
    }
    return errors;
}

QString TDBSeting::MissingText() {
    using namespace lum::file_access;
    const QString file = lum::SettingsKey::filePathOf(KeyPath);
    // ENOENT means the file is only missing, and a readable file whose key is absent gives 0. Both
    // fall through to the text on how to create the settings. Any other error means the file is
    // there but cannot be read.
    if (const int error = readableFileError(file); error != 0 && error != ENOENT) {
        return QStringLiteral("接続の設定を読めません: %1\n").arg(file) + unreachableReason(file, error);
    }
    return QStringLiteral("接続の設定がありません: %1\n"
                          "設定は lumorind-setup init --connection \"接続文字列\" で作ります。\n"
                          "デモの設定は ./run.sh が作ります。")
        .arg(file);
}

QString TDBSeting::StoredConnection() {
    try {
        const auto key = lum::SettingsKey::open(KeyPath);
        return key ? key->readText(kConnection) : QString();
    } catch (const lum::SettingTypeError&) {
        return {};
    }
}

bool TDBSeting::DecodeSeting(QByteArrayView enciphered) {
    // Repeats ReadRegistry's size check so that direct callers are held to exactly 57 bytes.
    if (enciphered.size() != SetingSize) return false;
    const QByteArray plain = lum::blowfish::cfb64Decrypt(kCipherKey, kCipherIv, enciphered);
    // A length byte above 56 would make GetPassword read past the image. It is refused before the
    // copy, so password_ keeps its previous contents.
    if (static_cast<unsigned char>(plain[0]) > MaxPasswordBytes) return false;
    std::copy(plain.cbegin(), plain.cend(), password_.begin());
    return true;
}

QString TDBSeting::GetPassword() const {
    // By the checks in the constructor and DecodeSeting the length is at most 56, so the view
    // stays inside the 57 bytes.
    const auto length = static_cast<qsizetype>(password_[0]);
    return lum::cp932::decode(QByteArrayView(reinterpret_cast<const char*>(password_.data()) + 1, length));
}

std::optional<QByteArray> TDBSeting::EncodeSeting(const QString& password, QString* error) {
    QString unmappable;
    const auto bytes = lum::cp932::encode(password, &unmappable);
    if (!bytes) {
        if (error) *error = QStringLiteral("パスワードに使えない文字があります: %1").arg(unmappable);
        return std::nullopt;
    }
    if (bytes->size() > MaxPasswordBytes) {
        if (error) {
            *error = QStringLiteral("パスワードが長すぎます（%1 バイト、%2 バイトまで）。").arg(bytes->size()).arg(MaxPasswordBytes);
        }
        return std::nullopt;
    }
    // The image is always 57 bytes and CFB keeps the length, so the value written is the 57 bytes
    // that ReadRegistry deciphers.
    return lum::blowfish::cfb64Encrypt(kCipherKey, kCipherIv, shortStringImage(*bytes));
}

bool TDBSeting::WriteRegistry(const QString& connection, const QString& id, const QString& password, QString* error) {
    // The password is enciphered first, so an unusable password fails before the key is created or
    // any value is changed.
    const auto enciphered = EncodeSeting(password, error);
    if (!enciphered) return false;
    const auto key = lum::SettingsKey::openOrCreate(KeyPath);
    if (!key) {
        if (error) *error = QStringLiteral("設定を作成できません: %1").arg(lum::SettingsKey::filePathOf(KeyPath));
        return false;
    }
    key->writeText(kConnection, connection);
    key->writeText(kId, id);
    key->writeBinary(kSeting, *enciphered);
    // The values count as written only once flush succeeds; otherwise the caller gets false and
    // the file path.
    if (!key->flush()) {
        if (error) *error = QStringLiteral("設定を書き込めません: %1").arg(lum::SettingsKey::filePathOf(KeyPath));
        return false;
    }
    return true;
}
