/*
 * Builds the monthly treatment record printout for one client. LatestPlanQuery reads the client's
 * newest rehabilitation plan and person details as the heading. PrintResultLineQuery groups the
 * month's results by day, and FillMonthRecordLine turns each day into one printed line.
 * MonthRecordReport::Build runs these steps in order after Clear and SetMonth, keeps the database
 * error of a failing step, and then fills the staff legend. Value answers the template's variable
 * names, ignoring case, from the line of the record number asked for or from the heading, month,
 * totals and legend.
 */
#include "results/month_record_report.h"

#include "common/code_tables.h"
#include "common/db/sql_date.h"
#include "common/era_text.h"
#include "plans/plan_record.h"
#include "platform/db/db_error.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace lum {
namespace {

// An era date for the printout; the empty date (a client not discharged)
// prints as nothing rather than as its day in 1899.
QString eraOrEmpty(TDateTime date) { return date.isEmpty() ? QString() : DateToEraText(date); }

// The programme lines of PlanData: short strings of capacity 40, 41 bytes apart.
constexpr int kProgramStride = 41;
constexpr int kProgramCapacity = 40;

// The template's mark variables in CategoryFlagNames order.
const char* const kMarkNames[CategoryFlagCount] = {"TANN0", "NINN0", "GROUP0", "KOBETSU0", "TANN1", "NINN1", "GROUP1",
                                                   "KOBETSU1", "TANN2", "NINN2", "GROUP2", "KOBETSU2", "TANN3", "NINN3"};

// Linear search over the fourteen mark names; a name that is not a mark gives -1, so LineValue
// falls through to other names.
int markIndex(const QString& upperName) {
    for (int i = 0; i < CategoryFlagCount; ++i) {
        if (upperName == QLatin1String(kMarkNames[i])) return i;
    }
    return -1;
}

// "Tk7" / "TkName12": the legend entry (1..20) the name asks for, else 0.
int legendIndex(const QString& upperName, const QString& prefix) {
    // The number must follow the prefix directly and have no leading zero: "TK7" gives 7, while
    // "TK07", "TK0" and "TK21" give 0.
    if (!upperName.startsWith(prefix)) return 0;
    bool ok = false;
    const int n = upperName.mid(prefix.size()).toInt(&ok);
    return ok && n >= 1 && n <= MonthRecordLegendSize && !upperName.mid(prefix.size()).startsWith(u'0') ? n : 0;
}

}  // namespace

// Plans are ordered by registration day and then by PlanNo, newest first, so two plans registered
// on the same day resolve to the higher PlanNo; no plan at all gives nullopt.
std::optional<MonthRecordHeading> LatestPlanQuery(db::Database& database, int cureNo) {
    QSqlQuery q = database.prepare(QStringLiteral(
        "SELECT RihaPlan.PlanNo, RihaPlan.CureNo, RihaPlan.PlanRegistDay, Person.Name, Person.Sex, Person.Birth, "
        "Person.RihaType, Person.Jiritsu_KBN, Person.Ninchi_KBN, Person.YOUKAIGO_KBN, Person.NYUSHOBI_YMD, "
        "Person.TAISHOBI_YMD, RihaPlan.PlanData "
        "FROM RihaPlan INNER JOIN Person ON RihaPlan.CureNo = Person.CureNo "
        "WHERE RihaPlan.CureNo = :PCureNo "
        "ORDER BY RihaPlan.PlanRegistDay DESC, RihaPlan.PlanNo DESC LIMIT 1"));
    q.bindValue(QStringLiteral(":PCureNo"), cureNo);
    q.setForwardOnly(true);
    database.exec(q);
    if (!q.next()) return std::nullopt;
    MonthRecordHeading h;
    // The running index must follow the SELECT list's order exactly; inserting a column in the
    // query without inserting a read here shifts every later field.
    int i = 0;
    h.PlanNo = q.value(i++).toInt();
    h.CureNo = q.value(i++).toInt();
    h.PlanRegistDay = db::readDate(q.value(i++));
    h.Name = q.value(i++).toString();
    h.Sex = q.value(i++).toInt();
    h.Birth = db::readDate(q.value(i++));
    h.RihaType = q.value(i++).toInt();
    h.Jiritsu_KBN = q.value(i++).toInt();
    h.Ninchi_KBN = q.value(i++).toInt();
    h.YOUKAIGO_KBN = q.value(i++).toInt();
    h.NYUSHOBI_YMD = db::readDate(q.value(i++));
    h.TAISHOBI_YMD = db::readDate(q.value(i++));
    // A short or missing blob is read as far as it goes: a text whose bytes
    // it does not hold whole is empty.
    QByteArray data = q.value(i++).toByteArray();
    // The size is kept before padding, so the loop below can tell which program texts were really
    // stored.
    const qsizetype stored = data.size();
    // The blob is padded with zeros to PlanDataSize, so decodePlanData always sees a full-size
    // buffer.
    if (stored < PlanDataSize) data.append(QByteArray(PlanDataSize - stored, '\0'));
    if (const std::optional<PlanBody> body = decodePlanData(data)) h.Program = body->Program;
    for (int k = 0; k < MonthRecordPrograms; ++k) {
        const int slot = plan_layout::Program + kProgramStride * k;
        // Each slot's first byte is read as the text's length, capped at 40. A slot beyond the
        // stored bytes counts as length 0.
        const int length = slot < stored ? std::min<int>(static_cast<unsigned char>(data[slot]), kProgramCapacity) : 0;
        // A text that runs past the stored bytes is cleared. For example, if slot is 100, its
        // length byte is 5 and only 103 bytes are stored, then 106 > 103 and the program is
        // emptied. If nothing is stored, every program is emptied.
        if (slot + 1 + length > stored) h.Program[static_cast<size_t>(k)].clear();
    }
    return h;
}

MonthResultDays PrintResultLineQuery(const CureResultsStore& store, int cureNo, TDateTime month) {
    MonthResultDays days;
    const DateRange range = monthRange(month);
    const int firstDay = range.begin.dayNumber();
    for (CureResult& r : store.clientPeriod(cureNo, range)) {
        // d is the day's offset from the first of the month, 0 for the 1st; results outside
        // 0..CalendorDays-1 are dropped.
        const int d = r.CureDate.dayNumber() - firstDay;
        if (d >= 0 && d < CalendorDays) days[static_cast<size_t>(d)].push_back(std::move(r));
    }
    for (std::vector<CureResult>& day : days) {
        // Each day is sorted by actual start time and then by ResultNo, so the earliest session
        // comes first and sets the day's printed details.
        std::stable_sort(day.begin(), day.end(), [](const CureResult& a, const CureResult& b) {
            const int ta = a.RStartTime.msecsOfDay();
            const int tb = b.RStartTime.msecsOfDay();
            return ta != tb ? ta < tb : a.ResultNo < b.ResultNo;
        });
    }
    return days;
}

void FillMonthRecordLine(TLineData& line, const std::vector<CureResult>& dayResults) {
    // The line is reset for reuse, but its calendar fields (Sunday, DayLabel) are kept across the
    // reset.
    const bool sunday = line.Sunday;
    const QString label = line.DayLabel;
    line = TLineData{};
    line.Sunday = sunday;
    line.DayLabel = label;
    if (dayResults.empty()) return;
    const CureResult& first = dayResults.front();
    // Start time, type, marks, remark and login come from the first result only; Count and Minutes
    // cover every result of the day. Three sessions of 20, 30 and 10 minutes print Count 3 and 60
    // minutes.
    line.StartTime = first.RStartTime;
    line.Count = static_cast<int>(dayResults.size());
    for (const CureResult& r : dayResults) line.Minutes += r.RMinute;
    line.TypeName = RihaTypeNames[first.RihaType];
    const QString symbol = first.StuffKigo.trimmed();
    // Each category flagged on the first result shows that result's staff symbol, trimmed;
    // unflagged categories print blank.
    for (int f = 0; f < CategoryFlagCount; ++f) line.Marks[f] = first.Flags[f] ? symbol : QString();
    line.Comment = first.Comment;
    line.LoginName = first.LoginName;
}

// ---- MonthRecordReport

void MonthRecordReport::Clear() {
    CureNo = 0;
    Heading = MonthRecordHeading{};
    Lines.fill(TLineData{});
    FunnTotal = 0;
    CntTotal = 0;
    Tk.fill(QString());
    TkName.fill(QString());
    LastFailure.reset();
}

void MonthRecordReport::SetMonth(TDateTime anyDayOfMonth) {
    // Month is stored as the first day of its month, whatever day was passed in.
    Month = monthRange(anyDayOfMonth).begin;
    Calendor.SetMonth(Month);
}

int MonthRecordReport::DayCount() const { return Month.isEmpty() ? 0 : Month.date().daysInMonth(); }

void MonthRecordReport::SetLines(const MonthResultDays& days) {
    Lines.fill(TLineData{});
    FunnTotal = 0;
    CntTotal = 0;
    // Only the month's real days are filled; in a 30-day month the lines from the 31st on stay
    // blank.
    for (int d = 0; d < DayCount(); ++d) {
        TLineData& line = Lines[static_cast<size_t>(d)];
        // The day is treated as a Sunday when the calendar's flag for that day is '1'.
        line.Sunday = Calendor.Flag(d) == u'1';
        line.DayLabel = Calendor.DayWeekLabel(d);
        FillMonthRecordLine(line, days[static_cast<size_t>(d)]);
        FunnTotal += line.Minutes;
        CntTotal += line.Count;
    }
}

void MonthRecordReport::SetLegend(const std::vector<StaffMember>& staff) {
    // The first MonthRecordLegendSize staff members fill the legend in list order; the slots after
    // the last member are blank, and any extra members are not shown.
    for (int n = 0; n < MonthRecordLegendSize; ++n) {
        const bool there = n < static_cast<int>(staff.size());
        Tk[static_cast<size_t>(n)] = there ? staff[static_cast<size_t>(n)].symbol : QString();
        TkName[static_cast<size_t>(n)] = there ? staff[static_cast<size_t>(n)].name : QString();
    }
}

MonthRecordReport::Outcome MonthRecordReport::Build(db::Database& database, int cureNo, TDateTime month,
                                                    const std::vector<StaffMember>& staff) {
    // Clear runs first, so a failure leaves no values from an earlier build.
    Clear();
    SetMonth(month);
    CureNo = cureNo;
    std::optional<MonthRecordHeading> heading;
    try {
        heading = LatestPlanQuery(database, cureNo);
    } catch (const db::DbError& e) {
        LastFailure = e;
        // When the plan cannot be read, no lines are filled and the legend stays blank.
        return Outcome::PlanFailed;
    }
    if (heading) Heading = *heading;
    try {
        SetLines(PrintResultLineQuery(CureResultsStore(database), cureNo, Month));
    } catch (const db::DbError& e) {
        // When the lines fail, the lines and totals are blanked, but the heading already read
        // stays.
        Lines.fill(TLineData{});
        FunnTotal = 0;
        CntTotal = 0;
        LastFailure = e;
        return Outcome::LinesFailed;
    }
    SetLegend(staff);
    // A client with no plan still gets the month's lines and the legend; NoPlan lets the caller
    // report this with NoPlanText.
    return heading ? Outcome::Built : Outcome::NoPlan;
}

QString MonthRecordReport::FailureText(Outcome outcome) {
    switch (outcome) {
    case Outcome::PlanFailed:
        return QStringLiteral("*** System Error : データエラー");
    case Outcome::LinesFailed:
        return QStringLiteral("*** System Error : 印刷行の編集エラー");
    case Outcome::Built:
    case Outcome::NoPlan:
        break;
    }
    // Built and NoPlan have no failure text, so they give an empty string.
    return QString();
}

QString MonthRecordReport::FailureMessage(Outcome outcome) const {
    // Without a stored database error, only the outcome's text is given.
    if (!LastFailure) return FailureText(outcome);
    return db::failureMessage(FailureText(outcome), *LastFailure, db::Detail::Driver);
}

QString MonthRecordReport::NoPlanText() { return QStringLiteral("リハビリ計画書データが見つかりません。"); }

std::optional<ExprValue> MonthRecordReport::LineValue(const QString& n, const TLineData& line) const {
    if (n == u"COLOR") return ExprValue(line.Sunday);
    if (n == u"DAYWEEK") return ExprValue(line.DayLabel);
    if (n == u"START") {
        return ExprValue(line.StartTime.isEmpty() ? QString() : line.StartTime.time().toString(QStringLiteral("hh:mm")));
    }
    if (n == u"FUNN") return ExprValue(QString::number(line.Minutes));
    if (n == u"RSTYPE") return ExprValue(line.TypeName);
    if (n == u"COUNT") return ExprValue(QString::number(line.Count));
    // TOKI is always answered with an empty text.
    if (n == u"TOKI") return ExprValue(QString());
    if (n == u"LOGIN") return ExprValue(line.LoginName);
    if (const int m = markIndex(n); m >= 0) return ExprValue(line.Marks[static_cast<size_t>(m)]);
    return std::nullopt;
}

std::optional<ExprValue> MonthRecordReport::Value(const QString& name, int recNo) const {
    const QString n = name.toUpper();
    static const TLineData kNoLine;
    // A record number outside the calendar's days reads a blank line, so line variables print
    // empty rather than read out of range.
    const TLineData& line = recNo >= 0 && recNo < CalendorDays ? Lines[static_cast<size_t>(recNo)] : kNoLine;
    if (std::optional<ExprValue> v = LineValue(n, line)) return v;
    const MonthRecordHeading& h = Heading;
    if (n == u"CURENO") return ExprValue(QString::number(CureNo));
    if (n == u"BEGINDAY") return ExprValue(eraOrEmpty(h.NYUSHOBI_YMD));
    if (n == u"ENDDAY") return ExprValue(eraOrEmpty(h.TAISHOBI_YMD));
    if (n == u"NAME") return ExprValue(h.Name);
    // SEX is blank when PlanNo is 0, meaning no plan row was read; the other code fields are still
    // looked up.
    if (n == u"SEX") return ExprValue(h.PlanNo ? SexNames[h.Sex] : QString());
    if (n == u"NRTYPE") return ExprValue(RihaTypeNames[h.RihaType]);
    if (n == u"BIRTH") return ExprValue(eraOrEmpty(h.Birth));
    if (n == u"JIRITSU") return ExprValue(JiritsuNames[h.Jiritsu_KBN]);
    if (n == u"NINCHI") return ExprValue(NinchiNames[h.Ninchi_KBN]);
    if (n == u"KAIGO") return ExprValue(YoukaigoNames[h.YOUKAIGO_KBN]);
    if (n == u"REGDAY") return ExprValue(eraOrEmpty(h.PlanRegistDay));
    if (n == u"HIZUKE") return ExprValue(DateToEraMonthText(Month));
    // Only PROGRAM1 to PROGRAM6 are matched; the digit selects the slot, so PROGRAM3 reads
    // Program[2].
    if (n.startsWith(u"PROGRAM") && n.size() == 8 && n[7] >= u'1' && n[7] <= u'6') {
        return ExprValue(h.Program[static_cast<size_t>(n[7].unicode() - u'1')]);
    }
    if (n == u"SHISETSU") return ExprValue(FacilityName);
    if (n == u"FUNNTOTAL") return ExprValue(QString::number(FunnTotal));
    if (n == u"CNTTOTAL") return ExprValue(QString::number(CntTotal));
    // TKNAME is checked first. A name such as "TKNAME3" would fail the TK check anyway, because
    // "NAME3" does not parse as a number.
    if (const int k = legendIndex(n, QStringLiteral("TKNAME"))) return ExprValue(TkName[static_cast<size_t>(k - 1)]);
    if (const int k = legendIndex(n, QStringLiteral("TK"))) return ExprValue(Tk[static_cast<size_t>(k - 1)]);
    return std::nullopt;
}

}  // namespace lum
