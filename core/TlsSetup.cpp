#include "core/TlsSetup.h"

#include "core/FailureNumber.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSslKey>
#include <QSslSocket>

namespace TlsSetup {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TlsSetup)
};

// Certificates and keys are a few KiB; anything this large is the wrong file.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

[[noreturn]] void fail(const QString &description)
{
    throw Failure{FailureNumber::TlsFile, description};
}

QByteArray readFile(const QString &role, const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        fail(Texts::tr("%1として指定されたのはフォルダです: %2").arg(role, path));
    if (!info.exists())
        fail(Texts::tr("%1が見つかりません: %2").arg(role, path));
    if (!info.isFile())
        fail(Texts::tr("%1が通常のファイルではありません: %2").arg(role, path));
    if (info.size() > MaxFileSize)
        fail(Texts::tr("%1が大きすぎます: %2").arg(role, path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(Texts::tr("%1を読み込めません: %2（%3）").arg(role, path, f.errorString()));
    return f.readAll();
}

bool isPem(const QByteArray &bytes)
{
    return bytes.contains("-----BEGIN ");
}

// A PKCS#12 file is a DER SEQUENCE whose first element is INTEGER 3; a DER
// certificate starts with a nested SEQUENCE instead.
bool isPkcs12(const QByteArray &bytes)
{
    if (bytes.size() < 8 || quint8(bytes[0]) != 0x30)
        return false;
    int i = 1;
    const quint8 len = quint8(bytes[i++]);
    if (len & 0x80)
        i += len & 0x7f;
    return i + 3 <= bytes.size() && bytes.mid(i, 3) == QByteArray("\x02\x01\x03", 3);
}

// The first PEM private key block in the bytes, or empty.
QByteArray privateKeyBlock(const QByteArray &bytes)
{
    qsizetype from = 0;
    while ((from = bytes.indexOf("-----BEGIN ", from)) >= 0) {
        const qsizetype lineEnd = bytes.indexOf("-----", from + 11);
        if (lineEnd < 0)
            return {};
        const QByteArray label = bytes.mid(from + 11, lineEnd - from - 11);
        if (label.endsWith("PRIVATE KEY")) {
            const QByteArray end = "-----END " + label + "-----";
            const qsizetype to = bytes.indexOf(end, lineEnd);
            return to < 0 ? QByteArray() : bytes.mid(from, to + end.size() - from);
        }
        from = lineEnd;
    }
    return {};
}

bool isEncryptedKey(const QByteArray &block)
{
    return block.startsWith("-----BEGIN ENCRYPTED PRIVATE KEY") || block.contains("Proc-Type: 4,ENCRYPTED");
}

// The key in the block; the certificate's algorithm first, so a key of
// another kind still loads and then shows up as not matching.
QSslKey loadKey(const QByteArray &block, QSsl::KeyAlgorithm preferred, const QByteArray &password)
{
    QList<QSsl::KeyAlgorithm> order{preferred, QSsl::Rsa, QSsl::Ec, QSsl::Dsa};
    for (QSsl::KeyAlgorithm a : order) {
        QSslKey key(block, a, QSsl::Pem, QSsl::PrivateKey, password);
        if (!key.isNull())
            return key;
    }
    return {};
}

// Minimal DER walking: the header length and content length of the element at i.
bool derElement(const QByteArray &d, qsizetype i, qsizetype &header, qsizetype &length)
{
    if (i + 2 > d.size())
        return false;
    qsizetype n = quint8(d[i + 1]);
    header = 2;
    if (n & 0x80) {
        const int bytes = int(n & 0x7f); // 0 to 127
        if (bytes < 1 || bytes > 4 || i + 2 + bytes > d.size())
            return false;
        n = 0;
        for (int k = 0; k < bytes; ++k)
            n = (n << 8) | quint8(d[i + 2 + k]);
        header += bytes;
    }
    length = n;
    return i + header + length <= d.size();
}

// The public key material inside a SubjectPublicKeyInfo: for RSA the modulus
// and exponent, for EC the point. Both appear verbatim in the matching private
// key's DER, which is how a mismatch is found without a handshake.
QByteArray publicMaterial(const QByteArray &spki)
{
    qsizetype h, l;
    if (!derElement(spki, 0, h, l) || quint8(spki[0]) != 0x30)
        return {};
    qsizetype i = h; // algorithm identifier
    if (!derElement(spki, i, h, l))
        return {};
    i += h + l; // BIT STRING
    if (!derElement(spki, i, h, l) || quint8(spki[i]) != 0x03 || l < 2)
        return {};
    QByteArray bits = spki.mid(i + h + 1, l - 1);
    if (!bits.isEmpty() && quint8(bits[0]) == 0x30 && derElement(bits, 0, h, l))
        return bits.mid(h, l);
    return bits;
}

bool keyMatches(const QSslKey &key, const QSslCertificate &cert)
{
    const QSslKey pub = cert.publicKey();
    if (pub.algorithm() != key.algorithm())
        return false;
    if (key.algorithm() != QSsl::Rsa && key.algorithm() != QSsl::Ec)
        return true; // nothing reliable to compare; the handshake will tell
    const QByteArray material = publicMaterial(pub.toDer());
    return material.isEmpty() || key.toDer().contains(material);
}

// cancelled: the failure when no password is given, %1 the path.
QByteArray askPassword(const PasswordPrompt &ask, const QString &cancelled, const QString &path)
{
    std::optional<QByteArray> password = ask ? ask(path) : std::nullopt;
    if (!password)
        fail(cancelled.arg(path));
    return std::move(*password); // one buffer, so forget() wipes the only copy
}

void forget(QByteArray &password)
{
    password.fill('\0');
    password.clear();
}

void addCaFile(QSslConfiguration &c, const QString &path)
{
    //: The subject of sentences such as "The %1 was not found".
    const QString role = Texts::tr("CA 証明書ファイル");
    const QByteArray bytes = readFile(role, path);
    const QList<QSslCertificate> certs = QSslCertificate::fromData(bytes, isPem(bytes) ? QSsl::Pem : QSsl::Der);
    if (certs.isEmpty())
        fail(Texts::tr("%1に PEM 形式の証明書がありません: %2").arg(role, path));
    // Setting CAs stops Qt from loading the system ones on demand, so they
    // are added explicitly to keep public servers trusted.
    c.setCaCertificates(QSslConfiguration::systemCaCertificates() + certs);
}

void setPkcs12(QSslConfiguration &c, const QByteArray &bytes, const QString &path, const PasswordPrompt &ask)
{
    //: As in "Wrong password for the %1".
    const QString role = Texts::tr("クライアント証明書");
    QBuffer buffer;
    buffer.setData(bytes);
    QSslKey key;
    QSslCertificate cert;
    QList<QSslCertificate> chain;
    buffer.open(QIODevice::ReadOnly);
    QByteArray password = askPassword(
        ask, Texts::tr("パスワードの入力が取り消されたため、クライアント証明書ファイルを使えません: %1"), path);
    const bool ok = QSslCertificate::importPkcs12(&buffer, &key, &cert, &chain, password);
    forget(password);
    if (!ok)
        fail(Texts::tr("%1のパスワードが違います（または読めない形式の PKCS#12 です）: %2").arg(role, path));
    c.setLocalCertificateChain(QList<QSslCertificate>{cert} + chain);
    c.setPrivateKey(key);
}

void setPemPair(QSslConfiguration &c, const TlsSettings &s, const QByteArray &certBytes, const PasswordPrompt &ask)
{
    //: The subject of sentences such as "The %1 was not found".
    const QString certRole = Texts::tr("クライアント証明書ファイル");
    const QList<QSslCertificate> certs = QSslCertificate::fromData(certBytes, isPem(certBytes) ? QSsl::Pem : QSsl::Der);
    if (certs.isEmpty())
        fail(isPem(certBytes) ? Texts::tr("%1に証明書がありません: %2").arg(certRole, s.certFile)
                              : Texts::tr("%1が PEM 形式でも PKCS#12 形式でもありません: %2").arg(certRole, s.certFile));

    // The key may sit in the certificate's own file.
    const QString keyPath = s.keyFile.isEmpty() ? s.certFile : s.keyFile;
    //: The subject of sentences such as "The %1 was not found".
    const QString keyRole = Texts::tr("秘密鍵ファイル");
    const QByteArray block = privateKeyBlock(s.keyFile.isEmpty() ? certBytes : readFile(keyRole, keyPath));
    if (block.isEmpty()) {
        if (s.keyFile.isEmpty())
            fail(Texts::tr("クライアント証明書の秘密鍵ファイルが指定されていません: %1").arg(s.certFile));
        fail(Texts::tr("%1に PEM 形式の秘密鍵がありません: %2").arg(keyRole, keyPath));
    }
    QSslKey key;
    const QSsl::KeyAlgorithm algorithm = certs.first().publicKey().algorithm();
    if (isEncryptedKey(block)) {
        QByteArray password = askPassword(ask, Texts::tr("パスワードの入力が取り消されたため、秘密鍵を使えません: %1"),
                                          keyPath);
        key = loadKey(block, algorithm, password);
        forget(password);
        if (key.isNull())
            fail(Texts::tr("秘密鍵のパスワードが違います: %1").arg(keyPath));
    } else {
        key = loadKey(block, algorithm, QByteArray());
        if (key.isNull())
            fail(Texts::tr("%1の秘密鍵を読み取れません: %2").arg(keyRole, keyPath));
    }
    if (!keyMatches(key, certs.first()))
        fail(Texts::tr("秘密鍵がクライアント証明書と一致しません: %1 / %2").arg(keyPath, s.certFile));
    c.setLocalCertificateChain(certs);
    c.setPrivateKey(key);
}

void setClientCertificate(QSslConfiguration &c, const TlsSettings &s, const PasswordPrompt &ask)
{
    if (s.certFile.isEmpty()) {
        if (!s.keyFile.isEmpty())
            fail(Texts::tr("秘密鍵ファイルだけが指定され、クライアント証明書ファイルがありません: %1").arg(s.keyFile));
        return;
    }
    const QByteArray bytes = readFile(Texts::tr("クライアント証明書ファイル"), s.certFile);
    if (!isPem(bytes) && isPkcs12(bytes)) {
        if (!s.keyFile.isEmpty())
            fail(Texts::tr("PKCS#12 のクライアント証明書には秘密鍵が含まれるため、秘密鍵ファイルは指定できません: %1")
                     .arg(s.keyFile));
        setPkcs12(c, bytes, s.certFile, ask);
    } else {
        setPemPair(c, s, bytes, ask);
    }
}

} // namespace

QSslConfiguration configuration(const TlsSettings &s, const PasswordPrompt &ask)
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    if (!s.caFile.isEmpty())
        addCaFile(c, s.caFile);
    setClientCertificate(c, s, ask);
    // Unverified connections still check the certificate (QueryPeer rather
    // than VerifyNone): the handshake goes on, and sslErrors() says what
    // verification would have refused, for the tester to read.
    c.setPeerVerifyMode(s.verify ? QSslSocket::VerifyPeer : QSslSocket::QueryPeer);
    return c;
}

} // namespace TlsSetup
