// The command-line sender, run as a program against loopback servers.
#include "Loopback.h"
#include "ProxyProcess.h"
#include "TlsLoopbackServer.h"

#include "core/HistoryStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One answer, from a server of the given kind: "close" (answers and closes;
// "close6" on ::1), "pieces" (the same in 64 KiB pieces), "keep" (answers and
// stays open), "silent" (reads and closes), "mute" (never answers), "eof"
// (answers once its input has ended), "refused" (nothing listens), or
// "tls:NAME" (TLS with the test certificate NAME, answers and closes).
QList<QByteArray> pieces(const QByteArray &bytes)
{
    QList<QByteArray> out;
    for (qsizetype i = 0; i < bytes.size(); i += 64 * 1024)
        out << bytes.mid(i, 64 * 1024);
    return out;
}

struct Peer
{
    LoopbackServer plain;
    TlsLoopbackServer tls;
    const QString port;
    static LoopbackServer::Script script(const QString &kind, const QByteArray &answer)
    {
        return kind == u"keep"     ? Scripts::answerAndKeepOpen(answer)
               : kind == u"silent" ? Scripts::closeWithoutSending()
               : kind == u"mute"   ? Scripts::neverAnswer()
               : kind == u"eof"
                   ? Scripts::answerAtEndOfInput()
                   : Scripts::answerAndClose(kind == u"pieces" ? pieces(answer) : QList<QByteArray>{answer});
    }
    Peer(const QString &kind, const QByteArray &answer)
        : plain(script(kind, answer), kind == u"close6" ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost),
          tls(kind.startsWith(u"tls:") ? kind.mid(4) : u"server"_s),
          port(QString::number(kind == u"refused"         ? refusedPort()
                               : kind.startsWith(u"tls:") ? tls.port()
                                                          : plain.port()))
    {
        tls.setAnswer(answer);
    }
    QByteArray received() const { return plain.received + tls.received; }
};

struct Result
{
    int status = -1; // -1: did not end by itself in time, or crashed
    QByteArray out;
    QByteArray err;
    qint64 ms = 0;
};

// How the program is started beyond its arguments, written as a shell would:
// "<&-", ">&-", "2>&-" close a standard descriptor, "< FILE" is standard input.
struct Start
{
    QByteArray input;
    QString shell;
    qint64 fileSizeLimit = 0; // without SIGXFSZ ignored: the program must do that
    QStringList environment;
};

// Runs the program while this process's event loop serves it; bounded. It
// has no terminal to ask a password on, and no proxy from this environment.
Result send(const QStringList &args, const Start &start = {})
{
    QProcess p;
    const QStringList words = start.shell.split(u' ', Qt::SkipEmptyParts);
    QList<int> closed;
    for (int fd = 0; fd < 3; ++fd)
        if (words.contains(QStringList{"<&-", ">&-", "2>&-"}[fd]))
            closed << fd;
    const bool inputFile = words.size() == 2 && words[0] == u"<";
    if (inputFile)
        p.setStandardInputFile(words[1]);
    p.setChildProcessModifier([closed, limit = start.fileSizeLimit] {
        ::setsid();
        for (int fd : closed)
            ::close(fd);
        if (limit) {
            const rlimit l{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        env.remove(QString::fromLatin1(name));
    for (const QString &v : start.environment)
        env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    p.setProcessEnvironment(env);
    const QDeadlineTimer deadline(20000); // also the clock of r.ms
    p.start(QStringLiteral(WPD_SEND), args);
    if (!inputFile) {
        p.write(start.input);
        p.closeWriteChannel();
    }
    (void)QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 20000);
    // Still running here: QProcess kills it on the way out.
    const bool ended = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit;
    return {ended ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError(),
            20000 - deadline.remainingTime()};
}

// The names of an object's fields, nested ones as "outer.inner".
QStringList fieldsOf(const QJsonObject &o, const QString &prefix = QString())
{
    QStringList out;
    for (auto it = o.begin(); it != o.end(); ++it) {
        out << prefix + it.key();
        if (it.value().isObject())
            out << fieldsOf(it.value().toObject(), prefix + it.key() + u'.');
    }
    return out;
}

const QByteArray HttpAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
const QByteArray HttpShort = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(100, 'b');

} // namespace

class TstCli : public QObject
{
    Q_OBJECT

private slots:
    // Each test has a history of its own: the program finds it by XDG_DATA_HOME.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_data->path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_data->path().toLocal8Bit());
        // The messages are compared in Japanese unless a row asks for
        // another language, whatever the environment of the test says.
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            qunsetenv(name);
    }

    void history_data()
    {
        QTest::addColumn<QStringList>("first"); // a send; %port: the server's, %req: a request file
        QTest::addColumn<QStringList>("then");  // %other: a second server's port
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a pattern for standard output
        QTest::addColumn<int>("sent");    // requests each server got, together
        const QStringList send{"127.0.0.1", "%port", "%req"};
        const QString line =
            "^1\\t\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t127\\.0\\.0\\.1:%port\\turn:x#Go\\tHTTP/1\\.0 200 OK\\n$";
        QTest::newRow("--record, then --history")
            << QStringList{"--record"} + send << QStringList{"--history"} << 0 << line << 1;
        QTest::newRow("--history N") << QStringList{"--record"} + send << QStringList{"--history", "1"} << 0 << line << 1;
        QTest::newRow("without --record nothing is kept") << send << QStringList{"--history"} << 0 << "^$" << 1;
        QTest::newRow("--history --json")
            << QStringList{"--record"} + send << QStringList{"--history", "--json"} << 0
            << "^\\{.*\"id\":1,.*\"label\":\"urn:x#Go\",.*\"outcome\":\"completed\".*\\}\\n$" << 1;
        QTest::newRow("--replay to the recorded destination")
            << QStringList{"--record", "--binary"} + send << QStringList{"--replay", "1"} << 0
            << "^HTTP/1.0 200 OK\r\n\r\n$" << 2;
        QTest::newRow("--replay to another one")
            << QStringList{"--record", "--binary"} + send << QStringList{"--replay", "1", "127.0.0.1", "%other"} << 0
            << "^answer$" << 2;
        QTest::newRow("--replay of a refused send, recorded")
            << QStringList{"--record", "127.0.0.1", QString::number(refusedPort()), "%req"}
            << QStringList{"--replay", "1", "127.0.0.1", "%other"} << 0 << "^answer$" << 1;
        QTest::newRow("--replay, usual exit status")
            << QStringList{"--record"} + send
            << QStringList{"--replay", "1", "127.0.0.1", QString::number(refusedPort())} << 2 << "^$" << 1;
        QTest::newRow("--replay of no such entry") << send << QStringList{"--replay", "1"} << 4 << "^$" << 1;
    }
    // The command line records to the window's history, lists it, and sends a
    // recorded request again byte for byte.
    void history()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, then);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(int, sent);
        const QByteArray request = "POST /x HTTP/1.0\r\nSOAPAction: urn:x#Go\r\n\r\n\xff\0\x81"_qba;
        Peer server(QStringLiteral("close"), "HTTP/1.0 200 OK\r\n\r\n"), other(QStringLiteral("close"), "answer");
        for (QStringList *args : {&first, &then}) {
            args->replaceInStrings(QStringLiteral("%port"), server.port);
            args->replaceInStrings(QStringLiteral("%other"), other.port);
            args->replaceInStrings(QStringLiteral("%req"), file(QStringLiteral("req.bin"), request));
        }
        send(first);
        const Result r = send(then);
        QCOMPARE(r.status, status);
        out.replace(QStringLiteral("%port"), server.port);
        QVERIFY2(QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption)
                     .match(QString::fromUtf8(r.out))
                     .hasMatch(),
                 r.out.constData());
        const QByteArray wire = first.contains(u"--binary"_s)
                                    ? request
                                    : "POST /x HTTP/1.0\r\nSOAPAction: urn:x#Go\r\n\r\n\xff\0\x81\r\n"_qba;
        QTRY_COMPARE_WITH_TIMEOUT(server.received() + other.received(), wire.repeated(sent), 5000);
    }

    void exportWritesBothMessages()
    {
        Peer server(QStringLiteral("close"), "\0\xff answer"_qba);
        const QByteArray request = "GET / HTTP/1.0\r\n\r\n";
        QCOMPARE(send({"--record", "--binary", "127.0.0.1", server.port, file(u"r"_s, request)}).status, 0);
        QCOMPARE(send({"--export", "1", m_dir.path()}).status, 0);
        QCOMPARE(readAll(m_dir.filePath(u"1-request.txt"_s)), request);
        QCOMPARE(readAll(m_dir.filePath(u"1-response.txt"_s)), "\0\xff answer"_qba);
        QCOMPARE(send({"--export", "2", m_dir.path()}).status, 4);
    }

    // The window's store and the program write at the same time, from two processes.
    void twoWritersAtOnce()
    {
        Peer server(QStringLiteral("close"), "answer");
        QList<QProcess *> runs;
        for (int i = 0; i < 4; ++i) {
            runs << new QProcess(this);
            runs.last()->start(QStringLiteral(WPD_SEND), {"--record", "127.0.0.1", server.port});
            runs.last()->write("GET / HTTP/1.0\n\n");
            runs.last()->closeWriteChannel();
        }
        HistoryStore store;
        for (int i = 0; i < 20; ++i) {
            HistoryEntry e;
            e.host = u"window"_s;
            e.response = QByteArray(256 * 1024, 'w');
            QVERIFY2(store.add(e, {}) > 0, qPrintable(store.fault().text));
            QCoreApplication::processEvents();
        }
        for (QProcess *p : runs) {
            QTRY_COMPARE_WITH_TIMEOUT(p->state(), QProcess::NotRunning, 20000);
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(p->readAllStandardError(), QByteArray());
        }
        QCOMPARE(store.count(), 24);
    }

    void requestSources_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("line rules") << QStringList() << "POST / HTTP/1.0\nA: b\r\n\r\nx\r\n\xff\0y\r\n"_qba;
        QTest::newRow("--crlf") << QStringList{"--crlf"} << "POST / HTTP/1.0\r\nA: b\r\n\r\nx\r\n\xff\0y\r\n"_qba;
        QTest::newRow("--binary") << QStringList{"--binary"} << "POST / HTTP/1.0\nA: b\r\n\r\nx\r\xff\0y"_qba;
        QTest::newRow("--fix-content-length")
            << QStringList{"--fix-content-length"}
            << "POST / HTTP/1.0\nA: b\r\nContent-Length: 8\r\n\r\nx\r\n\xff\0y\r\n"_qba;
    }
    // A request file and standard input put the same bytes on the wire.
    void requestSources()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, wire);
        const QByteArray text = "POST / HTTP/1.0\nA: b\r\n\r\nx\r\xff\0y"_qba;
        const QString path = file(QStringLiteral("request.txt"), text);
        for (const QString &source : {path, QStringLiteral("-")}) {
            Peer server(QStringLiteral("close"), "ok");
            const Result r = send(options + QStringList{"127.0.0.1", server.port, source},
                                  {source == path ? QByteArray() : text, {}, 0, {}});
            QCOMPARE(r.status, 0);
            QTRY_COMPARE_WITH_TIMEOUT(server.received(), wire, 5000);
        }
    }

    void exitStatus_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("args"); // %port: the server's, %req: a request file, %dir: a folder
        QTest::addColumn<QString>("start");    // standard descriptors, as Start::shell
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // on standard error; none when completed
        const QStringList dest{QStringLiteral("127.0.0.1"), QStringLiteral("%port"), QStringLiteral("%req")};
        QTest::newRow("NUL and 0xFF") << "close"
                                      << "\0\xff\0\r\n\xfe"_qba << dest << "" << 0 << "";
        QTest::newRow("Shift_JIS") << "close"
                                   << "HTTP/1.0 200 OK\r\n\r\n\x93\xfa\x96\x7b\x8c\xea\x5c\r"_qba << dest << "" << 0
                                   << "";
        QTest::newRow("1 MiB in pieces") << "pieces" << QByteArray(1 << 20, '\x80') << dest << "" << 0 << "";
        QTest::newRow("[::1] as URLs write it") << "close6"
                                                << "six"_qba << QStringList{"[::1]", "%port", "%req"} << "" << 0 << "";
        QTest::newRow("time-out keeps what arrived")
            << "keep"
            << "answer"_qba << QStringList{"-t", "1"} + dest << "" << 1 << "1秒間サーバからの応答がなかった";
        QTest::newRow("--http-end against keep-alive")
            << "keep" << HttpAnswer << QStringList{"--http-end", "-t", "10"} + dest << "" << 0 << "";
        QTest::newRow("HTTP cut short") << "close" << HttpShort << dest << "" << 0
                                        << "1000 バイトより 900 バイト足りません";
        QTest::newRow("HTTP cut short, --http-end")
            << "close" << HttpShort << QStringList{"--http-end"} + dest << "" << 6 << "900 バイト足りません";
        QTest::newRow("refused") << "refused" << QByteArray() << dest << "" << 2 << "200:";
        QTest::newRow("--half-close") << "eof"
                                      << "read 18 bytes"_qba << QStringList{"--half-close"} + dest << "" << 0 << "";
        QTest::newRow("refused, with TLS")
            << "refused" << QByteArray() << QStringList{"--tls"} + dest << "" << 2 << "200:";
        QTest::newRow("TLS verification")
            << "tls:selfsigned"
            << "answer"_qba << QStringList{"--tls", "--cacert", testCert("ca.pem")} + dest << "" << 3 << "300:";
        QTest::newRow("-o into a missing folder")
            << "close"
            << "answer"_qba << QStringList{"-o", "/nonexistent/out"} + dest << "" << 5 << "/nonexistent/out";
        QTest::newRow("-o name too long")
            << "close"
            << "a"_qba << QStringList{"-o", "%dir/" + QString(300, u'n')} + dest << "" << 5 << "36 : ";
        QTest::newRow("-o symlink into a missing folder")
            << "close"
            << "a"_qba << QStringList{"-o", "%dir/link"} + dest << "" << 5 << "2 : ";
        QTest::newRow("standard output closed") << "close"
                                                << "a"_qba << dest << ">&-" << 5 << "9 : ";
        QTest::newRow("standard input and output closed") << "close"
                                                          << "a"_qba << dest << "<&- >&-" << 5 << "9 : ";
        QTest::newRow("standard error closed, -v") << "close"
                                                   << "a"_qba << QStringList{"-v"} + dest << "2>&-" << 0 << "";
        QTest::newRow("bad port") << "close" << QByteArray() << QStringList{"127.0.0.1", "65536", "%req"} << "" << 4
                                  << "102:";
        QTest::newRow("negative port") << "close" << QByteArray() << QStringList{"127.0.0.1", "-9002", "%req"} << ""
                                       << 4 << "102:";
        QTest::newRow("port not a number")
            << "close" << QByteArray() << QStringList{"127.0.0.1", "http", "%req"} << "" << 4 << "101:";
        QTest::newRow("missing request file")
            << "close" << QByteArray() << QStringList{"127.0.0.1", "%port", "/nonexistent/r"} << "" << 4 << "2 : ";
        QTest::newRow("request file of 100 GiB (sparse)")
            << "close" << QByteArray() << QStringList{"127.0.0.1", "%port", "%dir/big"} << "" << 4 << "1002 : ";
        QTest::newRow("/dev/zero over --request-limit")
            << "close" << QByteArray() << QStringList{"--request-limit", "64K", "127.0.0.1", "%port"} << "< /dev/zero"
            << 4 << "1002 : ";
        QTest::newRow("unknown option") << "close" << QByteArray() << QStringList{"--bogus"} + dest << "" << 4 << "bogus";
    }
    // Standard output holds exactly the bytes that arrived, whatever they are;
    // nothing is sent when the run cannot end well.
    void exitStatus()
    {
        QFETCH(QString, server);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        QFETCH(int, status);
        QFETCH(QString, message);
        Peer peer(server, answer);
        QFile big(m_dir.filePath("big"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(100) << 30));
        QFile::link("/nonexistent/folder/out", m_dir.filePath("link"));
        args.replaceInStrings(QStringLiteral("%port"), peer.port);
        args.replaceInStrings(QStringLiteral("%req"), file(QStringLiteral("req.txt"), "GET / HTTP/1.0\n\n"));
        args.replaceInStrings(QStringLiteral("%dir"), m_dir.path());
        const Result r = send(args, {{}, start, 0, {}});
        QCOMPARE(r.status, status);
        const bool exchanged = status <= 1 || status == 6;
        QCOMPARE(r.out, exchanged ? answer : QByteArray());
        QVERIFY2(QString::fromUtf8(r.err).contains(message) && r.err.isEmpty() == message.isEmpty(), r.err.constData());
        QTest::qWait(20);
        QCOMPARE(peer.received(), exchanged ? "GET / HTTP/1.0\n\n\r\n"_qba : QByteArray());
    }

    // A server that closes without a word, or takes the connection but not the
    // TLS handshake, is told at once and in its own words; the request went out.
    void serverSaysNothing_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed without an answer") << "silent" << QStringList{"-t", "10"} << 2 << "251:";
        QTest::newRow("TLS to a plain server") << "mute" << QStringList{"--tls", "-t", "1"} << 3 << "303:";
    }
    void serverSaysNothing()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, message);
        Peer peer(server, QByteArray());
        const Result r = send(options + QStringList{"127.0.0.1", peer.port}, {"GET / HTTP/1.0\n\n", {}, 0, {}});
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QVERIFY(r.ms < 5000); // the close, not a time-out of 10 s
        QVERIFY(!peer.received().isEmpty());
    }

    void outputFile_data()
    {
        QTest::addColumn<qint64>("sizeLimit"); // 0: none
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("content"); // of the file afterwards
        QTest::newRow("written") << qint64(0) << 0 << QByteArray(64 * 1024, 'r');
        QTest::newRow("file size limit (ulimit -f) keeps the old file") << qint64(4096) << 5 << QByteArray("old");
    }
    // -o replaces the file whole or not at all.
    void outputFile()
    {
        QFETCH(qint64, sizeLimit);
        QFETCH(int, status);
        QFETCH(QByteArray, content);
        const QString path = file(QStringLiteral("out.bin"), "old");
        Peer server(QStringLiteral("close"), QByteArray(64 * 1024, 'r'));
        const Result r = send({"-o", path, "127.0.0.1", server.port}, {"GET /\n", {}, sizeLimit, {}});
        QCOMPARE(r.status, status);
        QCOMPARE(r.out, QByteArray());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly) && f.readAll() == content);
        // No temporary file left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"out.bin*"}, QDir::Files | QDir::Hidden), QStringList{"out.bin"});
    }

    // The messages and --help follow --lang, else the environment as POSIX
    // orders it; failure numbers, exit statuses and --json never change.
    void language_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("english");
        QTest::newRow("--lang en") << QStringList{"--lang", "en"} << QStringList() << true;
        QTest::newRow("LANG=en_US.UTF-8") << QStringList() << QStringList{"LANG=en_US.UTF-8"} << true;
        QTest::newRow("LANG=ja_JP.UTF-8") << QStringList() << QStringList{"LANG=ja_JP.UTF-8"} << false;
        QTest::newRow("LC_ALL=C over LANG=en") << QStringList() << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << false;
        QTest::newRow("LC_MESSAGES=en over LANG=ja")
            << QStringList() << QStringList{"LC_MESSAGES=en_GB.UTF-8", "LANG=ja_JP.UTF-8"} << true;
        QTest::newRow("--lang ja over LANG=en")
            << QStringList{"--lang", "ja"} << QStringList{"LANG=en_US.UTF-8"} << false;
        QTest::newRow("--lang=en over LC_ALL=ja")
            << QStringList{"--lang=en"} << QStringList{"LC_ALL=ja_JP.UTF-8"} << true;
    }
    void language()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, environment);
        QFETCH(bool, english);
        const Start start{{}, {}, 0, environment};
        const Result failure = send(options + QStringList{"127.0.0.1", "x"}, start);
        QCOMPARE(failure.status, 4);
        QCOMPARE(QString::fromUtf8(failure.err),
                 english ? u"wireprobe-send: 101:The port number “x” cannot be converted to a number.\n"_s
                         : u"wireprobe-send: 101:ポート番号「x」を数値に変換できません。\n"_s);
        const Result help = send(options + QStringList{"--help"}, start);
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains(english ? "Shows the usage." : "使い方を表示します。"), help.out.constData());
        QVERIFY2(help.out.contains(english ? "Exit status:" : "終了ステータス:"), help.out.constData());

        const auto json = [](const Result &r) { return QJsonDocument::fromJson(r.err).object(); };
        const QJsonObject here = json(send(options + QStringList{"--json", "127.0.0.1", "x"}, start));
        const QJsonObject japanese = json(send({"--lang", "ja", "--json", "127.0.0.1", "x"}));
        QVERIFY(!japanese.isEmpty());
        QCOMPARE(fieldsOf(here), fieldsOf(japanese));
        QCOMPARE(here[u"outcome"_s], japanese[u"outcome"_s]);
        QCOMPARE(here[u"exit_status"_s], japanese[u"exit_status"_s]);
        QCOMPARE(here[u"failure"_s][u"number"_s], japanese[u"failure"_s][u"number"_s]);
        QCOMPARE(here[u"failure"_s][u"description"_s] != japanese[u"failure"_s][u"description"_s], english);
    }

    void json_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("verified"); // for TLS
        QTest::addColumn<QString>("environment");
        QTest::newRow("plain") << "close" << QStringList() << false << "";
        QTest::newRow("TLS --cacert") << "tls:server" << QStringList{"--tls", "--cacert", testCert("ca.pem")} << true
                                      << "";
        QTest::newRow("TLS --insecure, self-signed")
            << "tls:selfsigned" << QStringList{"--tls", "--insecure"} << false << "";
        // Qt's own messages (as its TLS back end's about a PKCS#12 file) go into the object.
        QTest::newRow("Qt messages") << "tls:server" << QStringList{"--tls", "--cacert", testCert("ca.pem")} << true
                                     << "QT_LOGGING_RULES=qt.core.plugin*=true";
    }
    void json()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, options);
        QFETCH(bool, verified);
        QFETCH(QString, environment);
        Peer peer(server, HttpAnswer);
        const QByteArray request = "POST /x HTTP/1.1\r\nHost: a\r\n\r\n<a/>\r\n";
        const Result r = send(options + QStringList{QStringLiteral("--json"), QStringLiteral("127.0.0.1"), peer.port},
                              {request, {}, 0, QStringList(environment).filter(u"=")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, HttpAnswer);
        QCOMPARE(peer.received(), request);
        const QJsonObject o = QJsonDocument::fromJson(r.err).object();
        QVERIFY2(o[u"outcome"_s] == u"completed"_s, r.err.constData()); // standard error holds the object alone
        QCOMPARE(o[u"messages"_s].toArray().isEmpty(), environment.isEmpty());
        QCOMPARE(o[u"bytes"_s].toObject(), (QJsonObject{{"request", request.size()},
                                                        {"response", HttpAnswer.size()},
                                                        {"header", HttpAnswer.size() - 5},
                                                        {"body", 5}}));
        QCOMPARE(o[u"http"_s].toObject(),
                 (QJsonObject{{"status", 200}, {"content_length", 5}, {"chunked", false}, {"complete", true}}));
        const bool tls = server.startsWith(u"tls:");
        QCOMPARE(o[u"tls_session"_s][u"protocol"_s].toString().startsWith(u"TLS 1."), tls);
        QCOMPARE(o[u"tls_session"_s][u"verified"_s].toBool(), verified);
        const QJsonObject t = o[u"timings_ms"_s].toObject();
        QCOMPARE(t[u"tls"_s].isNull(), !tls);
        double previous = 0;
        for (const char *step : {"connected", tls ? "tls" : "connected", "sent", "first_byte", "end"}) {
            const QJsonValue v = t[QLatin1String(step)];
            QVERIFY2(v.isDouble() && v.toDouble() >= previous && v.toDouble() < r.ms, step);
            previous = v.toDouble();
        }
    }

    void proxy_data()
    {
        // %http, %socks: a proxy; %socksAuth: one that wants alice / s3cret;
        // %refused: a port nothing listens on. via: the proxy carried the exchange.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("via");
        const QStringList none;
        QTest::newRow("http://, --json") << QStringList{"--json", "--proxy", "http://127.0.0.1:%http"} << none << 0 << ""
                                         << "%http";
        QTest::newRow("no scheme: http") << QStringList{"--proxy", "127.0.0.1:%http"} << none << 0 << ""
                                         << "%http";
        QTest::newRow("socks5://") << QStringList{"--proxy", "socks5://127.0.0.1:%socks"} << none << 0 << ""
                                   << "%socks";
        QTest::newRow("ALL_PROXY, socks5h:// with a percent-encoded password")
            << none << QStringList{"ALL_PROXY=socks5h://alice:s3%63ret@127.0.0.1:%socksAuth"} << 0 << ""
            << "%socksAuth";
        QTest::newRow("all_proxy") << none << QStringList{"all_proxy=http://127.0.0.1:%http"} << 0 << ""
                                   << "%http";
        QTest::newRow("all_proxy, --noproxy '*'")
            << QStringList{"--noproxy", "*"} << QStringList{"all_proxy=127.0.0.1:%refused"} << 0 << ""
            << "";
        QTest::newRow("all_proxy, --noproxy list") << QStringList{"--noproxy", "example.com, 127.0.0.1"}
                                                   << QStringList{"all_proxy=127.0.0.1:%refused"} << 0 << ""
                                                   << "";
        QTest::newRow("all_proxy, no_proxy")
            << none << QStringList{"all_proxy=127.0.0.1:%refused", "no_proxy=127.0.0.1"} << 0 << ""
            << "";
        QTest::newRow("--proxy '' wins") << QStringList{"--proxy", ""} << QStringList{"all_proxy=127.0.0.1:%refused"}
                                         << 0 << ""
                                         << "";
        QTest::newRow("all_proxy, another --noproxy host")
            << QStringList{"--noproxy", "127.0.0.10"} << QStringList{"all_proxy=127.0.0.1:%refused"} << 2 << "214:"
            << "";
        QTest::newRow("password asked, no terminal")
            << QStringList{"--proxy", "socks5://alice@127.0.0.1:%socksAuth"} << none << 2 << "261:"
            << "";
        QTest::newRow("https:// proxy") << QStringList{"--proxy", "https://127.0.0.1:1"} << none << 4 << "https://"
                                        << "";
        QTest::newRow("unusable all_proxy") << none << QStringList{"all_proxy=socks4://127.0.0.1:1"} << 4 << "all_proxy"
                                            << "";
    }
    // The request reaches the server unchanged through a proxy named on the
    // command line or in the environment, or directly when it is bypassed.
    void proxy()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, env);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, via);
        Peer server(QStringLiteral("close"), "answer");
        const QByteArray request = "GET / HTTP/1.0\r\n\r\n";
        std::map<QString, std::unique_ptr<ProxyProcess>> proxies;
        const QString all = (options + env).join(u' ');
        for (const QString &name : {u"%socksAuth"_s, u"%http"_s, u"%socks"_s}) {
            if (!all.contains(name))
                continue;
            const bool http = name == u"%http";
            if (const QString why = ProxyProcess::missing(http ? u"tinyproxy"_s : u"microsocks"_s); !why.isEmpty())
                QSKIP(qPrintable(why));
            proxies[name] = http ? ProxyProcess::tinyproxy({quint16(server.port.toUInt())})
                                 : ProxyProcess::microsocks(name == u"%socksAuth" ? u"alice"_s : QString(), u"s3cret"_s);
            options.replaceInStrings(name, QString::number(proxies[name]->port()));
            env.replaceInStrings(name, QString::number(proxies[name]->port()));
        }
        env.replaceInStrings(u"%refused"_s, QString::number(refusedPort()));
        const Result r = send(options + QStringList{"127.0.0.1", server.port}, {request, {}, 0, env});
        QVERIFY2(r.status == status && QString::fromUtf8(r.err).contains(message), r.err.constData());
        QCOMPARE(server.received(), status == 0 ? request : QByteArray());
        const QJsonObject json = QJsonDocument::fromJson(r.err).object(), t = json[u"timings_ms"_s].toObject();
        if (options.contains(u"--json"_s))
            QVERIFY(json[u"proxy"_s][u"type"_s] == u"http"_s && t[u"proxy"_s].isDouble()
                    && t[u"proxy"_s].toDouble() <= t[u"connected"_s].toDouble());
        if (!via.isEmpty()) // the proxy logs the destination it was asked for
            QTRY_VERIFY_WITH_TIMEOUT(proxies[via]->log().contains("127.0.0.1:" + server.port.toLatin1()), 5000);
    }

    void sigtermEndsWith143AndKeepsTheOutput()
    {
        Peer server(QStringLiteral("keep"), "partial");
        QProcess p;
        p.start(QStringLiteral(WPD_SEND), {QStringLiteral("127.0.0.1"), server.port});
        QVERIFY(p.waitForStarted(5000));
        p.write("GET /\n");
        p.closeWriteChannel();
        QTRY_COMPARE_WITH_TIMEOUT(p.bytesAvailable(), qint64(7), 5000);
        p.terminate();
        QTRY_COMPARE_WITH_TIMEOUT(p.state(), QProcess::NotRunning, 5000);
        QCOMPARE(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, 143);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("partial"));
    }

    void slowReader_data()
    {
        QTest::addColumn<QString>("reader"); // of standard output, a pipe
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("never reads: SIGTERM") << "SIGTERM" << 143 << "シグナル 15";
        QTest::newRow("never reads: the time-out counts") << "-t 1" << 5 << "110 : ";
        QTest::newRow("stops early, as | head -c 10") << "head" << 141 << "";
    }
    // The output never holds the signals or the time-out; a reader that goes
    // away is normal on a pipe and ends the run without a word.
    void slowReader()
    {
        QFETCH(QString, reader);
        QFETCH(int, status);
        QFETCH(QString, message);
        Peer server(QStringLiteral("keep"), QByteArray(8 << 20, 'z'));
        int out[2];
        QCOMPARE(::pipe2(out, O_CLOEXEC), 0);
        QProcess p;
        p.setChildProcessModifier([fd = out[1]] { ::dup2(fd, STDOUT_FILENO); });
        p.start(QStringLiteral(WPD_SEND), QStringList{"-t", reader == u"-t 1" ? "1" : "30", "127.0.0.1", server.port});
        ::close(out[1]);
        p.write("GET /\n");
        p.closeWriteChannel();
        QTest::qWait(700); // the pipe is full by now
        if (reader == u"SIGTERM")
            p.terminate();
        char first[10];
        if (reader == u"head") {
            QCOMPARE(::read(out[0], first, sizeof first), ssize_t(10));
            ::close(out[0]);
        }
        QTRY_COMPARE_WITH_TIMEOUT(p.state(), QProcess::NotRunning, 4000);
        QCOMPARE(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, status);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.contains(message.toUtf8()) && err.isEmpty() == message.isEmpty(), err.constData());
        if (reader != u"head")
            ::close(out[0]);
    }

    // Written into as it is, never replaced by a regular file.
    void fifoTarget()
    {
        const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("out.fifo")));
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        const int in = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        Peer server(QStringLiteral("close"), QByteArray(1 << 20, 'f'));
        QProcess p;
        p.start(QStringLiteral(WPD_SEND), {"-o", QFile::decodeName(path), "127.0.0.1", server.port});
        p.write("GET /\n");
        p.closeWriteChannel();
        QByteArray got;
        QVERIFY(QTest::qWaitFor(
            [&] {
                char buf[65536];
                ssize_t n;
                while ((n = ::read(in, buf, sizeof buf)) > 0)
                    got.append(buf, n);
                return n == 0 && p.state() == QProcess::NotRunning;
            },
            10000));
        ::close(in);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(got, QByteArray(1 << 20, 'f'));
        struct stat st
        {};
        QVERIFY(::stat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

private:
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    std::unique_ptr<QTemporaryDir> m_data;
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
        return f.fileName();
    }
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
