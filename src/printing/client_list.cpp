/*
 * Builds the client list's query, reads its rows and answers the printout's and the CSV's values
 * for each client. clientListStatement joins the select list taken from kColumns with the chosen
 * conditions and their bound values. After the query runs, clientListRow reads each column by its
 * place in that list, so the Column enum and kColumns must keep the same order.
 * ClientListCurrentRow reads a row once for the many value lookups of a record; the page, row and
 * CSV functions only format a TPerson and the current time.
 */
#include "printing/client_list.h"

#include "common/calendar_helpers.h"
#include "common/code_tables.h"
#include "common/cp932.h"
#include "common/db/sql_date.h"
#include "common/era_text.h"
#include "common/kubun.h"
#include "common/text_helpers.h"

#include <cmath>

namespace lum {
namespace {

// Stands in for the name of a negative degree code, so its printed column is blank but not empty.
const QString kFullWidthBlank = QStringLiteral("　");

// A degree code: its name, a full-width blank for a negative code.
QString degreeText(const NameTable& names, int code) { return code < 0 ? kFullWidthBlank : names.at(code); }

// Whole days from admission to discharge, or to now while not discharged.
QString daysInCare(const TPerson& row, const QDateTime& now) {
    // A discharge date of 0 or less counts as not yet discharged, so the count runs to now
    // instead.
    const TDateTime end = row.TAISHOBI_YMD.value() <= 0 ? TDateTime::fromDateTime(now) : row.TAISHOBI_YMD;
    // The difference is truncated toward zero, so part of a day is dropped: date values of 100.0
    // and 130.75 give "30".
    return QString::number(static_cast<long long>(std::trunc(end.value() - row.NYUSHOBI_YMD.value())));
}

// Whole years from the birth date to now; nothing for an unknown birth date.
QString ageText(const TPerson& row, const QDateTime& now) {
    // An empty birth date gives empty text, not an age of 0.
    if (row.Birth.isEmpty()) return QString();
    return QString::number(AgeInYears(row.Birth, TDateTime::fromDateTime(now)));
}

// The type name padded with ten blanks and cut at 14 bytes, then the categories.
QString typeAndCategories(const TPerson& row) {
    TKubun kubun;
    kubun.SetCode(row.KubunCode);
    // The cut counts code page 932 bytes, in which a full-width character takes two: a
    // two-character name is 4 bytes, and with ten blanks it fills 14, so the categories start at
    // byte 14 after any name of up to 14 bytes.
    return cp932::leftBytes(RihaTypeNames.at(row.RihaType) + QString(10, u' '), 14) + kubun.LongText();
}

// The list statement's columns in their select order; clientListRow reads
// them by that place.
enum Column {
    // The order must match kColumns, which fixes the select order; clientListRow reads each column
    // by this index.
    cCureNo, cName, cKana, cRihaType, cKubunCode, cKubunDate, cNyushobi, cTaishobi,
    cSex, cBirth, cJiritsu, cNinchi, cYoukaigo, cRoomNo, ColumnCount
};
const char* const kColumns[ColumnCount] = {
    "CureNo", "Name", "Kana", "RihaType", "KubunCode", "KubunDate", "NYUSHOBI_YMD", "TAISHOBI_YMD",
    "Sex", "Birth", "Jiritsu_KBN", "Ninchi_KBN", "YOUKAIGO_KBN", "ROOM_NO"};

QString selectList() {
    QStringList names;
    for (const char* column : kColumns) names << QString::fromLatin1(column);
    return names.join(QStringLiteral(", "));
}

}  // namespace

BoundStatement clientListStatement(const ClientListConditions& c, QDate today) {
    BoundStatement s;
    s.sql = QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM Person");
    QStringList conditions;
    QStringList types;
    const bool ticked[] = {c.nyusho, c.tanki, c.tsusho, c.houmon};
    // The index is the RihaType value matched, in the order nyusho, tanki, tsusho, houmon: ticking
    // tanki and houmon gives "(( RihaType = :type1 ) OR ( RihaType = :type3 ))", with 1 and 3
    // bound.
    for (int type = 0; type < 4; ++type) {
        if (!ticked[type]) continue;
        const QString name = QStringLiteral(":type%1").arg(type);
        types << QStringLiteral("( RihaType = %1 )").arg(name);
        s.values.emplace_back(name, type);
    }
    if (!types.isEmpty()) conditions << u'(' + types.join(QStringLiteral(" OR ")) + u')';
    if (c.leavers == 0) {
        // Not discharged (the empty date, 0 or less) or discharged today or later.
        conditions << QStringLiteral(
            "( TAISHOBI_YMD IS NULL OR TAISHOBI_YMD <= :emptyDate OR TAISHOBI_YMD >= :today )");
        // Dates at or below that of a default TDateTime mean not discharged, as in daysInCare.
        s.values.emplace_back(QStringLiteral(":emptyDate"), db::sqlDate(TDateTime()));
        s.values.emplace_back(QStringLiteral(":today"), db::sqlDate(TDateTime::fromDate(today)));
    }
    if (c.period == 0) {
        // Admitted on a later calendar day than the first of the month three months back.
        const QDate threeMonthsBack = today.addMonths(-3);
        // Day 1 is set after going back three months, so the day today has does not matter; in
        // month 5 the bound date is day 2 of month 2, so clients admitted on day 1 of month 2 are
        // left out.
        const QDate first(threeMonthsBack.year(), threeMonthsBack.month(), 1);
        conditions << QStringLiteral("( NYUSHOBI_YMD >= :admittedFrom )");
        s.values.emplace_back(QStringLiteral(":admittedFrom"), db::sqlDate(TDateTime::fromDate(first.addDays(1))));
    }
    // With no condition there is no WHERE clause, and every client is listed.
    if (!conditions.isEmpty()) s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    s.sql += QStringLiteral(" ORDER BY CureNo");
    return s;
}

TPerson clientListRow(const QSqlQuery& query) {
    const auto value = [&](Column column) { return query.value(column); };
    const auto date = [&](Column column) { return db::readDate(value(column)); };
    TPerson p;
    p.CureNo = value(cCureNo).toInt();
    p.Name = value(cName).toString();
    p.Kana = value(cKana).toString();
    p.RihaType = value(cRihaType).toInt();
    p.KubunCode = value(cKubunCode).toInt();
    p.KubunDate = date(cKubunDate);
    p.NYUSHOBI_YMD = date(cNyushobi);
    p.TAISHOBI_YMD = date(cTaishobi);
    p.Sex = value(cSex).toInt();
    p.Birth = date(cBirth);
    p.Jiritsu_KBN = value(cJiritsu).toInt();
    p.Ninchi_KBN = value(cNinchi).toInt();
    p.YOUKAIGO_KBN = value(cYoukaigo).toInt();
    p.ROOM_NO = value(cRoomNo).toString();
    return p;
}

// Answers null while the query is on no row, keeping the cached client. The cache is keyed only by
// the row position, so a new query that stands at the same position needs forget() first.
const TPerson* ClientListCurrentRow::of(const QSqlQuery& query) {
    if (!query.isValid()) return nullptr;
    if (!read_ || query.at() != at_) {
        row_ = clientListRow(query);
        at_ = query.at();
        read_ = true;
    }
    return &row_;
}

QString clientListPrintConditions(const ClientListConditions& c) {
    // The type part tells only whether any type was ticked, not which ones.
    return QStringLiteral("（印刷条件:") + (c.typeChosen() ? QStringLiteral("条件１有り、") : QStringLiteral("利用者全員、")) +
           (c.leavers == 1 ? QStringLiteral("退所者を含む、") : QStringLiteral("退所者を除く、")) +
           (c.period == 1 ? QStringLiteral("過去分の全て") : QStringLiteral("最新のみ")) + QStringLiteral("）");
}

std::optional<QString> clientListPageValue(const QString& name, const ClientListConditions& c,
                                           const QString& facility, const QDateTime& now) {
    // Names it does not answer give nullopt, so the template's own field is printed.
    if (name == u"TitleDate") return DateToEraText(TDateTime::fromDateTime(now)) + QStringLiteral(" 作成");
    if (name == u"PrnLmt") return clientListPrintConditions(c);
    if (name == u"Shisetsu") return facility;
    return std::nullopt;
}

std::optional<QString> clientListRowValue(const QString& name, const TPerson& row, const QDateTime& now) {
    if (name == u"Kaishibi") return DateToEraShortText(row.NYUSHOBI_YMD);
    if (name == u"Taishobi") return DateToEraShortText(row.TAISHOBI_YMD);
    if (name == u"Tsusan") return daysInCare(row, now);
    // Keitai is the bare type name; the CSV's type column also carries the categories
    // (typeAndCategories).
    if (name == u"Keitai") return RihaTypeNames.at(row.RihaType);
    if (name == u"Sex") return SexNames.at(row.Sex);
    if (name == u"Old") return ageText(row, now);
    if (name == u"Birth") return DateToEraShortText(row.Birth);
    if (name == u"Jiritsu") return degreeText(JiritsuNames, row.Jiritsu_KBN);
    if (name == u"Ninchi") return degreeText(NinchiNames, row.Ninchi_KBN);
    if (name == u"Kaigo") return degreeText(YoukaigoNames, row.YOUKAIGO_KBN);
    return std::nullopt;
}

QStringList clientListCsvHeader() {
    return {QStringLiteral("治療番号"),   QStringLiteral("氏名"),   QStringLiteral("氏名カナ"),
            QStringLiteral("利用開始日"), QStringLiteral("退所日"), QStringLiteral("リハビリ形態と区分"),
            QStringLiteral("性別"),       QStringLiteral("年齢"),   QStringLiteral("生年月日"),
            QStringLiteral("自立区分"),   QStringLiteral("認知度"), QStringLiteral("要介護度"),
            QStringLiteral("部屋番号")};
}

// Thirteen values, in the order of clientListCsvHeader's columns.
QStringList clientListCsvValues(const TPerson& row, const QDateTime& now) {
    return {CureNoText(row.CureNo),
            row.Name,
            row.Kana,
            DateToEraShortText(row.NYUSHOBI_YMD),
            DateToEraShortText(row.TAISHOBI_YMD),
            typeAndCategories(row),
            SexNames.at(row.Sex),
            ageText(row, now),
            DateToEraShortText(row.Birth),
            degreeText(JiritsuNames, row.Jiritsu_KBN),
            degreeText(NinchiNames, row.Ninchi_KBN),
            degreeText(YoukaigoNames, row.YOUKAIGO_KBN),
            row.ROOM_NO};
}

}  // namespace lum
