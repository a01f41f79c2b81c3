/*
 * Runs one lumorind-setup command: the arguments are checked against a fixed table of commands,
 * passwords given as "-" are read from the input, and then a function per command opens the
 * database and writes to it. The order is fixed. parse comes first, so a usage error never
 * prompts. readPasswordsFromInput comes next, so everything it needs is known before anything is
 * opened. The command function runs last. UsageError becomes exit code 2 with a pointer to --help.
 * Every other error is caught, printed on err and becomes exit code 1.
 */
#include "setup_command.h"

#include "app/dbseting.h"
#include "common/datetime.h"
#include "demo_data.h"
#include "demo_link.h"
#include "facility_admin.h"
#include "password_input.h"
#include "platform/clock.h"
#include "platform/db/migrations.h"
#include "platform/files/file_access.h"
#include "platform/settings/settings_key.h"

#include <QFile>
#include <QMap>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lum::setup {
namespace {

// Derived from SetupError, so runSetupCommand must catch it first. Otherwise it would be reported
// as a plain failure with exit code 1 instead of 2.
class UsageError : public SetupError {
public:
    using SetupError::SetupError;
};

// Option names are stored without the leading "--". value() gives an empty string for an option
// that was not given, so leaving out --user, --symbol or --name passes an empty text on.
struct Options {
    QString command;
    QMap<QString, QString> values;
    QStringList flags;

    bool has(const QString& name) const { return values.contains(name); }
    QString value(const QString& name) const { return values.value(name); }
};

// One row per command. valueOptions take a value, either inline or as the next argument, while
// flagOptions take none.
struct CommandSpec {
    const char* name;
    QStringList valueOptions;
    QStringList flagOptions;
    QStringList requiredOptions;  // checked before any password is asked for
};

// Shared by every command that uses the database. demo-link does not list them, so --connection is
// refused there.
const QStringList kConnectionOptions = {QStringLiteral("connection"), QStringLiteral("user"), QStringLiteral("password")};

// A function-local static, built on first use and then shared by parse.
const std::vector<CommandSpec>& commands() {
    static const std::vector<CommandSpec> all = {
        {"init", kConnectionOptions, {}, {QStringLiteral("connection")}},
        {"add-staff", kConnectionOptions + QStringList{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("symbol")},
         {},
         {QStringLiteral("code"), QStringLiteral("name")}},
        {"add-login",
         kConnectionOptions + QStringList{QStringLiteral("staff-code"), QStringLiteral("login-password"), QStringLiteral("name")},
         {QStringLiteral("replace")},
         {QStringLiteral("staff-code"), QStringLiteral("login-password")}},
        {"set-facility", kConnectionOptions + QStringList{QStringLiteral("name")}, {}, {QStringLiteral("name")}},
        {"demo", kConnectionOptions + QStringList{QStringLiteral("today")}, {}, {}},
        {"demo-link", {QStringLiteral("file")}, {}, {QStringLiteral("file")}},
    };
    return all;
}

Options parse(const QStringList& args) {
    Options o;
    if (args.isEmpty()) throw UsageError(QStringLiteral("コマンドを指定してください。"));
    o.command = args.first();
    const CommandSpec* target = nullptr;
    for (const CommandSpec& c : commands()) {
        // The loop does not stop at a match, so duplicate names in the table would select the last
        // one.
        if (o.command == QLatin1String(c.name)) target = &c;
    }
    if (!target) throw UsageError(QStringLiteral("\"%1\" というコマンドはありません。").arg(o.command));
    for (int i = 1; i < args.size(); ++i) {
        QString arg = args[i];
        // Positional arguments after the command are refused, since every option starts with "--".
        if (!arg.startsWith(QStringLiteral("--"))) throw UsageError(QStringLiteral("余分な引数です: %1").arg(arg));
        arg = arg.mid(2);
        QString value;
        bool inlineValue = false;
        // The split is at the first '=' only. For example, "--connection=Provider=SQLite;Data
        // Source=x" gives the option "connection" and the value "Provider=SQLite;Data Source=x".
        if (const qsizetype eq = arg.indexOf(u'='); eq >= 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
            inlineValue = true;
        }
        // A flag written with a value, such as --replace=yes, is not in valueOptions either, so it
        // ends in the "cannot be used" error.
        if (target->flagOptions.contains(arg) && !inlineValue) {
            o.flags << arg;
        } else if (target->valueOptions.contains(arg)) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw UsageError(QStringLiteral("--%1 の値がありません。").arg(arg));
                // The next argument is taken as it stands, even when it starts with "--" or is
                // "-", so "--password --x" stores the password "--x".
                value = args[++i];
            }
            // Giving an option twice is refused rather than letting the later value win.
            if (o.values.contains(arg)) throw UsageError(QStringLiteral("--%1 が二度あります。").arg(arg));
            o.values.insert(arg, value);
        } else {
            throw UsageError(QStringLiteral("%1 に --%2 は使えません。").arg(o.command, arg));
        }
    }
    // Required options are checked here, before readPasswordsFromInput, so a missing option never
    // asks for a password first.
    for (const QString& name : target->requiredOptions) {
        if (!o.has(name)) throw UsageError(QStringLiteral("--%1 を指定してください。").arg(name));
    }
    // Without --connection, openDatabase takes the user and password from the stored settings and
    // would silently ignore these two, so they are refused.
    if (!o.has(QStringLiteral("connection")) && (o.has(QStringLiteral("user")) || o.has(QStringLiteral("password")))) {
        throw UsageError(QStringLiteral("--user と --password は --connection と一緒に指定します。"));
    }
    return o;
}

// Passwords given as "-" are read from the input once the arguments are
// known to be whole, before anything is opened or written: the database's
// first, then the login's, whatever their order on the command line.
void readPasswordsFromInput(Options& o, const PasswordInput& in, QTextStream& err) {
    // The array order fixes the reading order: the database password line first, the login
    // password line second.
    static const std::pair<QString, QString> kPrompts[] = {
        {QStringLiteral("password"), QStringLiteral("データベースのパスワード: ")},
        {QStringLiteral("login-password"), QStringLiteral("ログインのパスワード: ")},
    };
    for (const auto& [option, prompt] : kPrompts) {
        // Only the exact value "-" is read from the input. A password that is literally "-" can
        // therefore only arrive as an input line.
        if (o.value(option) != u"-") continue;
        const std::optional<QString> line = readPasswordLine(in, prompt, err);
        // Nothing is returned only when the input ended before any byte. An empty line gives an
        // empty password and is stored as one.
        if (!line) {
            throw SetupError(
                QStringLiteral("--%1 - のパスワードを読む前に標準入力が終わりました（何も書いていません）。").arg(option));
        }
        o.values.insert(option, *line);
    }
}

// The database of --connection (with --user, --password), else of the connection key.
std::unique_ptr<db::Database> openDatabase(const Options& o) {
    // An explicit --connection takes precedence over the stored connection settings.
    if (o.has(QStringLiteral("connection"))) {
        return db::Database::open(o.value(QStringLiteral("connection")), o.value(QStringLiteral("user")),
                                  o.value(QStringLiteral("password")));
    }
    TDBSeting seting;
    const QStringList errors = seting.ReadRegistry();
    if (!errors.isEmpty()) throw SetupError(errors.join(u'\n'));
    // Settings that were read without errors but hold no connection are treated as not set up.
    if (!seting.Found || seting.Connection.isEmpty()) throw SetupError(TDBSeting::MissingText());
    return db::Database::open(seting.Connection, seting.ID, seting.GetPassword());
}

// A database the application can use: migrated to this program's version.
std::unique_ptr<db::Database> openMigrated(const Options& o) {
    auto db = openDatabase(o);
    // Every command except init and demo-link goes through here, so they all require the schema
    // check to pass before they write anything.
    db::requireCurrentSchema(*db);
    return db;
}

// QFile::remove on a companion that does not exist just returns false, so each suffix is tried
// without checking first.
void removeSqliteFiles(const QString& file) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
}

int init(const Options& o, QTextStream& out) {
    const QString connection = o.value(QStringLiteral("connection"));
    const QString user = o.value(QStringLiteral("user"));
    const QString password = o.value(QStringLiteral("password"));
    QString error;
    const auto target = db::parseConnectionString(connection, &error);
    if (!target) throw UsageError(error);
    // Only the result matters here: the password is rejected, for example when it is too long,
    // before any file is created. WriteRegistry encodes it again later.
    if (!TDBSeting::EncodeSeting(password, &error)) throw UsageError(error);

    // A file this command makes is removed again when the rest fails.
    QString createdFile;
    // (The database layer makes a new SQLite file and its folders owner-only.)
    // Surely missing only: a file a folder on the way hides from this user
    // may be someone's database.
    if (target->backend == db::Backend::SQLite && file_access::existsError(target->dataSource) == ENOENT) {
        // Any other result, such as a permission error, leaves createdFile empty, so the failure
        // path deletes nothing.
        createdFile = target->dataSource;
    }
    try {
        {
            // The inner block ends the database's lifetime before the settings are written. During
            // unwinding it also ends before the file is removed, so the connection is closed by
            // then.
            auto db = db::Database::open(*target, user, password, db::Database::Create::Yes);
            // Read before migrate so the message can report both the old and the new version.
            const int before = db::schemaVersion(*db);
            db::migrate(*db);
            out << QStringLiteral("データベースを版 %1 にしました（元の版 %2）: %3\n")
                       .arg(db::latestSchemaVersion())
                       .arg(before)
                       .arg(connection);
        }
        // The settings are written only after the migration succeeded. If they fail, the catch
        // below still removes a file made by this command.
        if (!TDBSeting::WriteRegistry(connection, user, password, &error)) throw SetupError(error);
    } catch (...) {
        // Catches every exception, including the settings write failure, then rethrows it
        // unchanged for runSetupCommand to report.
        if (!createdFile.isEmpty()) removeSqliteFiles(createdFile);
        throw;
    }
    out << QStringLiteral("接続の設定を書きました: %1\n").arg(lum::SettingsKey::filePathOf(TDBSeting::KeyPath));
    return Ok;
}

int addStaffCommand(const Options& o, QTextStream& out) {
    bool ok = false;
    const QString codeText = o.value(QStringLiteral("code"));
    // Validated before the database is opened. For example, "12a" fails toInt and ends with exit
    // code 2 without any connection being made.
    const int code = codeText.toInt(&ok);
    if (!ok) throw UsageError(QStringLiteral("--code は整数です: %1").arg(codeText));
    const QString name = o.value(QStringLiteral("name"));
    auto db = openMigrated(o);
    addStaff(*db, code, name, o.value(QStringLiteral("symbol")));
    out << QStringLiteral("職員 %1 %2 を登録しました。\n").arg(code).arg(name);
    return Ok;
}

int addLoginCommand(const Options& o, QTextStream& out) {
    const QString code = o.value(QStringLiteral("staff-code"));
    const QString password = o.value(QStringLiteral("login-password"));
    auto db = openMigrated(o);
    // Whether an existing login is overwritten depends only on the --replace flag.
    addLogin(*db, code, password, o.value(QStringLiteral("name")), o.flags.contains(QStringLiteral("replace")));
    out << QStringLiteral("ログイン %1 を登録しました。\n").arg(code);
    return Ok;
}

int setFacilityCommand(const Options& o, QTextStream& out) {
    const QString name = o.value(QStringLiteral("name"));
    auto db = openMigrated(o);
    setFacility(*db, name);
    out << QStringLiteral("施設名を「%1」にしました。\n").arg(name);
    return Ok;
}

int demoCommand(const Options& o, QTextStream& out) {
    QDate today = lum::today();
    if (o.has(QStringLiteral("today"))) {
        const auto parsed = parseDateText(o.value(QStringLiteral("today")));
        // An unreadable --today is a usage error, raised before the database is opened.
        if (!parsed) throw UsageError(QStringLiteral("--today は yyyy/mm/dd です: %1").arg(o.value(QStringLiteral("today"))));
        // Only the date part of the parsed value is kept.
        today = parsed->date();
    }
    auto db = openMigrated(o);
    const DemoSummary s = writeDemoData(*db, today);
    // One line, in the order the documents menu lists them.
    out << QStringLiteral("デモデータを作りました: 職員 %1 名、利用者 %2 名、時間枠 %3、予約 %4、治療実績 %5 件、"
                          "治療計画書 %6 件、実施計画書 %7 件、リハビリテーション計画書 %8 件、実施計画書（予防） %9 件、")
               .arg(s.staff)
               .arg(s.clients)
               .arg(s.frames)
               .arg(s.bookings)
               .arg(s.results)
               .arg(s.plans)
               .arg(s.practicePlans)
               .arg(s.urinPlans)
               .arg(s.preventivePlans)
        << QStringLiteral("開始時カンファレンス（調査票） %1 件、カンファレンス %2 件、日常生活機能評価表 %3 件。\n")
               .arg(s.surveys)
               .arg(s.conferences)
               .arg(s.estimates);
    out << QStringLiteral("デモのログイン: ユーザー名 %1 / パスワード %2\n").arg(kDemoLoginCode, kDemoPassword);
    return Ok;
}

int demoLinkCommand(const Options& o, QTextStream& out) {
    const QString file = o.value(QStringLiteral("file"));
    // This creates the file first. Only a SetupError from storing the settings is caught below to
    // remove it again.
    const DemoLinkSummary s = writeDemoLinkSource(file);
    bool stored = false;
    try {
        // false means link settings already existed and were left as they were. The message below
        // reports which case happened.
        stored = storeDemoLinkSettings(s.connection);
    } catch (const SetupError&) {
        QFile::remove(file);  // a failed command leaves nothing behind
        throw;
    }
    out << QStringLiteral("連動のデモデータを作りました: 利用者 %1 名 (%2)\n").arg(s.clients).arg(file);
    out << QStringLiteral("接続文字（システム設定 → 他システムデータ取り込み → MS-ACCESS MDB連動）:\n");
    out << s.connection << u'\n';
    out << (stored ? QStringLiteral("連動の設定に書きました（MS-ACCESS MDB連動）。\n")
                   : QStringLiteral("連動の設定が既にあるため、設定は変えていません。\n"));
    return Ok;
}

}  // namespace

QString helpText() {
    return QStringLiteral(
        "lumorind-setup: 施設データベースと接続の設定を準備します。\n"
        "\n"
        "使い方: lumorind-setup <コマンド> [オプション]\n"
        "\n"
        "  init --connection 接続文字列 [--user ID] [--password -]\n"
        "      データベースを作成（既にあれば最新の版に更新）し、接続の設定\n"
        "      (Connection, ID, 暗号化したパスワード DBSeting) を書きます。\n"
        "      接続文字列: \"Provider=SQLite;Data Source=/path/lumorind.db\"\n"
        "              \"Provider=PostgreSQL;Host=…;Port=5432;Database=…\"\n"
        "      --password - でパスワードを標準入力から読みます（下記）。\n"
        "      --password を省くと空のパスワードを書きます（56 バイトまで）。\n"
        "  add-staff --code 番号 --name 職員名 [--symbol 記号]\n"
        "      職員 (KaigoStuff) を登録します。職員名 30 文字、記号 4 文字まで。\n"
        "  add-login --staff-code コード --login-password - [--name ログイン名] [--replace]\n"
        "      ログイン (LoginUser) を登録します。--login-password - でパスワードを\n"
        "      標準入力から読みます（下記）。--name を省くと同じ番号の職員名。\n"
        "      既にあるログインは --replace のときだけ書き換えます。\n"
        "  set-facility --name 施設名\n"
        "      施設名 (Facilities) を設定します（60 文字まで）。\n"
        "  demo [--today yyyy/mm/dd]\n"
        "      空のデータベースにデモデータを作ります: 施設、職員 8 名とログイン、\n"
        "      利用者 60 名、今月と来月の時間枠と予約、3 か月前の月初めから今日の\n"
        "      前日までの治療実績（今月の分は予約から）、計画書・カンファレンス・\n"
        "      評価表の例。--today で「今日」を決めます。\n"
        "  demo-link --file ファイル\n"
        "      他システム（Tavelund）の利用者 40 名の表 kgkihn1d を持つデモ用の\n"
        "      データベースファイルを作り、その接続文字を表示します（SQLite ODBC\n"
        "      ドライバーで読みます）。既にあるファイルは上書きしません。\n"
        "      連動の設定 (Lumorind5SHR) がまだなければ、MS-ACCESS MDB連動として\n"
        "      その接続文字を書きます。既にある連動の設定は変えません。\n"
        "  --help\n"
        "      この説明を表示します。\n"
        "\n"
        "init と demo-link 以外のコマンドは接続の設定のデータベースを使います。--connection\n"
        "（と --user, --password）を付けると、そのデータベースを使います。\n"
        "\n"
        "パスワードの値を - にすると（--password -, --login-password -）、標準入力から\n"
        "1 行読みます。端末からは入力を求め、打った文字を表示しません。行末（LF, CR LF）\n"
        "だけを除き、空の行はコマンド行に空の値を書いたのと同じです。行がないまま標準\n"
        "入力が終わると、何も書かずに終了コード 1 で終わります。両方を - にすると、\n"
        "データベースのパスワード、ログインのパスワードの順に 1 行ずつ読みます。\n"
        "  例: printf '%s\\n' \"$PW\" | lumorind-setup init --connection … --password -\n"
        "パスワードはコマンド行にも書けます（--password パスワード）が、実行中は ps で\n"
        "ほかのユーザーにも見え、シェルの履歴にも残ります。パスワードが - そのものなら\n"
        "標準入力から渡します。\n"
        "\n"
        "設定の場所: $LUMORIND_CONFIG_DIR（なければ ~/.config）/Quorvex/Lumorind5.reg\n"
        "終了コード: 0 成功、1 失敗（何も書き残しません）、2 引数の誤り。\n");
}

int runSetupCommand(const QStringList& args, QTextStream& out, QTextStream& err, const PasswordInput& in) {
    // --help is honoured anywhere in the arguments, even after other options. "help" counts only
    // as the first argument.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.first() == u"help") {
        (args.isEmpty() ? err : out) << helpText();
        return args.isEmpty() ? BadArguments : Ok;
    }
    try {
        Options o = parse(args);
        // Reached only after parse succeeded, so the prompts appear only for a complete and valid
        // command line.
        readPasswordsFromInput(o, in, err);
        // Every name that parse accepts has an entry here, so the lookup always finds a function
        // to call.
        static const QMap<QString, std::function<int(const Options&, QTextStream&)>> run = {
            {QStringLiteral("init"), init},
            {QStringLiteral("add-staff"), addStaffCommand},
            {QStringLiteral("add-login"), addLoginCommand},
            {QStringLiteral("set-facility"), setFacilityCommand},
            {QStringLiteral("demo"), demoCommand},
            {QStringLiteral("demo-link"), demoLinkCommand},
        };
        return run.value(o.command)(o, out);
    } catch (const UsageError& e) {
        err << QStringLiteral("エラー: ") << e.text() << QStringLiteral("\n（lumorind-setup --help で使い方を表示します）\n");
        return BadArguments;
    } catch (const SetupError& e) {
        err << QStringLiteral("エラー: ") << e.text() << u'\n';
    } catch (const db::DbError& e) {
        err << QStringLiteral("エラー: ") << e.text() << u'\n';
    } catch (const std::exception& e) {
        // Text from what() is decoded with fromLocal8Bit, the same decoding used for the arguments
        // and the passwords.
        err << QStringLiteral("エラー: ") << QString::fromLocal8Bit(e.what()) << u'\n';
    }
    return Failed;
}

}  // namespace lum::setup
