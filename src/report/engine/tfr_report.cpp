/*
 * Prepares a report's pages and answers the value, field and counter questions its expressions ask
 * while doing so. Prepare runs one pass, or two when double pass is on: the first only counts
 * pages for TotalPages, then RunPass starts the second from inside the same progress job.
 * BuildPages makes a TfrPageRun per template page and lays them out once, or once per record for a
 * multiple-record report. WriteObject serialises each object onto the current prepared page. State
 * shared with expressions and runs (current report, page, band, view, page numbers, calculation
 * error) lives in the EngineContext from engine(), which bindEngine points at this report before
 * any building.
 */
#include "report/engine/tfr_report.h"

#include "platform/clock.h"
#include "report/draw/memo_fit.h"
#include "report/expr/engine_context.h"
#include "report/expr/expr_error.h"
#include "report/expr/number_format.h"
#include "report/frf/byte_writer.h"
#include "report/frf/template_stream.h"
#include "report/objects/addin_views.h"
#include "report/objects/picture_view.h"
#include "report/script/report_interpreter.h"

#include <QRegularExpression>
#include <cmath>

namespace lum {
namespace {

QString exceptionText(const std::exception& ex) {
    // The report's own error types carry their text in message(); anything else falls back to
    // what() read as UTF-8.
    if (const auto* e = dynamic_cast<const ReportExprError*>(&ex)) return e->message();
    if (const auto* e = dynamic_cast<const EDSError*>(&ex)) return e->message();
    return QString::fromUtf8(ex.what());
}

// The data band whose data set the lookup reads for a band of this type.
int dataBandTypeFor(int typ) {
    // Group bands, master footers and the summary read the master data set; types with no data
    // band give -1.
    switch (typ) {
    case btMasterData:
    case btMasterFooter:
    case btReportSummary:
    case btGroupHeader:
    case btGroupFooter: return btMasterData;
    case btDetailData:
    case btDetailFooter: return btDetailData;
    case btSubDetailData:
    case btSubDetailFooter: return btSubDetailData;
    default: return -1;
    }
}


}  // namespace

TfrReport::TfrReport(ReportComponents* owner, QString name) : Name(std::move(name)), Owner(owner) {
    // Each added prepared page reports the engine's current PageNo, not the index it is given.
    EMFPages.OnPageAdded = [this](int) {
        if (OnBeginPage) OnBeginPage(engine().PageNo);
    };
    // By default a view runs its own script, and the band is ignored.
    RunScript = [](TfrView* view, TfrBand*) { RunViewScript(*view); };
}

TfrReport::~TfrReport() {
    // Page runs are dropped before the engine forgets the report. ScriptPage is cleared only if it
    // still points here, so another report's binding is left alone.
    runs_.clear();
    engine().forgetReport(this);
    if (engine().ScriptPage == static_cast<ScriptHost*>(this)) engine().ScriptPage = nullptr;
}

namespace {
// Process-wide fallbacks, set by setDefaultReportWindows, used by reports that have no window of
// their own.
ReportProgress* gDefaultProgress = nullptr;
ReportUi* gDefaultUi = nullptr;
}  // namespace

ReportProgress* defaultReportProgress() { return gDefaultProgress; }
ReportUi* defaultReportUi() { return gDefaultUi; }
void setDefaultReportWindows(ReportProgress* progress, ReportUi* ui) {
    gDefaultProgress = progress;
    gDefaultUi = ui;
}

ReportProgress& TfrReport::progress() {
    // Lookup order is the report's own window, then the global default, then a headless one
    // created once and kept for the report's lifetime.
    if (Progress) return *Progress;
    if (gDefaultProgress) return *gDefaultProgress;
    if (!ownProgress_) ownProgress_ = std::make_unique<HeadlessProgress>();
    return *ownProgress_;
}

ReportUi& TfrReport::ui() {
    if (Ui) return *Ui;
    if (gDefaultUi) return *gDefaultUi;
    if (!ownUi_) ownUi_ = std::make_unique<HeadlessReportUi>();
    return *ownUi_;
}

bool TfrReport::LoadTemplateFromFile(const QString& fileName) {
    const TemplateLoadResult result = lum::LoadTemplateFromFile(fileName, Template);
    if (result.ok()) {
        FileName = fileName;
        return true;
    }
    // On failure FileName is left unchanged; an error with no text is shown as
    // kUnsupportedFrfFormat.
    ui().showError(result.message.isEmpty() ? kUnsupportedFrfFormat : result.message);
    return false;
}

void TfrReport::bindEngine() {
    // Runs at the start of Prepare and of every BuildPages, so each pass starts with the engine,
    // lookup and aggregates bound to this report.
    EngineContext& e = engine();
    e.CurrentReport = this;
    Values().Sort();
    lookup_.OnGetValue = OnGetValue;
    lookup_.OnUserFunction = OnUserFunction;
    lookup_.Values = &Values();
    lookup_.Host = this;
    lookup_.bindParser();
    e.Aggregates = &aggregates_;
    e.ScriptPage = this;
}

QString TfrReport::progressCaption() const {
    QString caption = QStringLiteral("Report preparing");
    if (!Title.isEmpty()) caption += QStringLiteral(" - ") + Title;
    return caption;
}

bool TfrReport::Prepare() {
    EngineContext& e = engine();
    // The report time is fixed once, so every page of both passes sees the same moment.
    e.setReportMoment(TDateTime::fromDateTime(lum::now()));
    bindEngine();
    if (OnBeginDoc) OnBeginDoc();
    // The template's double-pass setting is put back whatever happens.
    struct RestoreDoublePass {
        TfrReport& r;
        quint16 saved;
        ~RestoreDoublePass() {
            r.Template.DoublePass = saved;
            r.secondPass_ = false;
            engine().FirstPass = false;
        }
    } restore{*this, Template.DoublePass};
    firstPassCancelled_ = false;
    const bool ok = DoPrepare();
    FinalPass = false;
    if (OnEndDoc) OnEndDoc();
    return ok;
}

bool TfrReport::DoPrepare() {
    EngineContext& e = engine();
    Terminated = false;
    cancelAtRecordEnd_ = false;
    Append = AppendFooter = false;
    e.FirstPass = false;
    FinalPass = true;
    e.PageNo = 0;
    EMFPages.Clear();
    // A progress window is used only when no OnProgress callback takes the progress and
    // ShowProgress is set.
    const bool window = !OnProgress && ShowProgress;
    progress().OnCancel = [this] {
        // A multiple-record report with FinishRecordOnCancel defers the cancel until the current
        // record's pages are done; otherwise building stops at once.
        if (FinishRecordOnCancel && Dataset && ReportType == rtMultiple) cancelAtRecordEnd_ = true;
        else Terminated = true;
    };
    // Nothing raised while the pages are formed escapes the progress job: it is
    // kept, the window closed, and raised again once the job is over.
    const auto job = [this] {
        try {
            RunPass();
        } catch (...) {
            jobError_ = std::current_exception();
            Terminated = true;
            if (progress().isVisible()) progress().close(false);
        }
    };
    bool result = true;
    // On the first pass RunPass itself calls DoPrepare for the second, so both passes run inside
    // this one job and window, and the result reflects only whether the first pass was cancelled.
    if (DoublePass()) {
        e.FirstPass = true;
        FinalPass = false;
        e.TotalPages = 0;
        firstCaption_ = QStringLiteral("Performing 1st pass:");
        if (window) progress().runModal(progressCaption(), firstCaption_ + QStringLiteral("  1"), job);
        else job();
        result = !firstPassCancelled_;
    } else {
        firstCaption_ = QStringLiteral("Processing page:");
        // In a second pass TotalPages keeps the first pass's count for the "from" part of the
        // label.
        if (!secondPass_) e.TotalPages = 0;
        // When the window is already open (the second pass), the job runs directly instead of
        // opening a second window.
        if (window && !progress().isVisible())
            result = progress().runModal(progressCaption(), firstCaption_ + QStringLiteral("  1"), job);
        else
            job();
    }
    // Reset so a cancel does not carry into the outer pass or a later run.
    Terminated = false;
    if (jobError_) {
        const std::exception_ptr error = jobError_;
        // Cleared before rethrowing so a later run does not raise the same error again.
        jobError_ = nullptr;
        EMFPages.Clear();
        std::rethrow_exception(error);
    }
    return result;
}

void TfrReport::RunPass() {
    EngineContext& e = engine();
    BuildPages();
    if (FinalPass) {
        // The window closes as a success only if the pass was not cancelled.
        if (!OnProgress && ShowProgress && progress().isVisible()) progress().close(!Terminated);
        return;
    }
    // The first pass is over. A cancel here ends the preparation.
    firstPassCancelled_ = Terminated;
    if (firstPassCancelled_) {
        EMFPages.Clear();
        if (progress().isVisible()) progress().close(false);
        return;
    }
    // Example: a first pass that forms 12 pages sets TotalPages to 12, so second-pass labels read
    // "Processing page:  3 from 12".
    e.TotalPages = EMFPages.Count();
    const quint16 saved = Template.DoublePass;
    // With double pass off, the nested DoPrepare takes its single-pass branch; the Restore below
    // brings the setting back when this function returns.
    Template.DoublePass = 0;
    secondPass_ = true;
    struct Restore {
        TfrReport& r;
        quint16 saved;
        ~Restore() {
            r.Template.DoublePass = saved;
            r.secondPass_ = false;
        }
    } restore{*this, saved};
    DoPrepare();
}

void TfrReport::BuildPages() {
    EngineContext& e = engine();
    HookList.clear();
    CanRebuild = true;
    bindEngine();
    e.CalcErrorFlag = false;
    e.CalcErrorText.clear();
    const bool multi = Dataset && ReportType == rtMultiple;
    // Runs on every exit. Close errors are swallowed so they cannot replace an error already in
    // flight.
    struct Cleanup {
        TfrReport& r;
        bool multi;
        ~Cleanup() {
            r.currentRun_ = nullptr;
            r.runs_.clear();
            engine().forgetRuntimeObjects();
            if (multi) {
                try {
                    r.Dataset->Close();
                } catch (...) {
                }
            }
        }
    } cleanup{*this, multi};
    if (multi) {
        Dataset->Open();
        Dataset->First();
    }
    const int count = Pages().Count();
    // Flags start all false and are copied to IsSubPage only after every InitReport has run, so a
    // page marked by MarkSubReportPage during any of them is skipped below.
    subReportPages_.assign(size_t(count), false);
    runs_.clear();
    for (int i = 0; i < count; ++i) {
        TfrPage& page = Pages()[i];
        const PageGeometry geometry = PaperSetup ? PaperSetup(page)
                                                 : defaultPrinterGeometry(page.PaperSize, page.PaperWidth,
                                                                          page.PaperHeight, page.Orientation);
        runs_.push_back(std::make_unique<TfrPageRun>(*this, page, geometry));
    }
    for (auto& run : runs_) {
        currentRun_ = run.get();
        run->InitReport();
    }
    for (int i = 0; i < count; ++i) runs_[size_t(i)]->IsSubPage = subReportPages_[size_t(i)];
    lookup_.BindValueDataSets();
    for (auto& run : runs_) run->PrepareObjects();

    // One pass over all pages per record for a multiple-record report, and a single pass
    // otherwise.
    while (true) {
        ShowProgressPage(e.PageNo + 1);
        for (int i = 0; i < count; ++i) {
            TfrPageRun& run = *runs_[size_t(i)];
            if (run.IsSubPage) continue;
            currentRun_ = &run;
            e.CurrentPage = &run.Template;
            if (OnManualBuild) OnManualBuild(&run.Template);
            else run.LayOutPage();
            // When the next template page prints onto this one, PageNo steps back and Append is
            // set so that page continues on the same prepared page; otherwise PageNo becomes the
            // prepared page count.
            if (i + 1 < count && Pages()[i + 1].PrintToPrevPage) {
                --e.PageNo;
                Append = true;
            } else {
                e.PageNo = EMFPages.Count();
                ShowProgressPage(e.PageNo);
            }
            if (Terminated) break;
        }
        ShowProgressPage(e.PageNo);
        // A cancel deferred by OnCancel takes effect only here, once the record's pages are
        // complete.
        if (cancelAtRecordEnd_) Terminated = true;
        if (multi) Dataset->Next();
        if (Terminated || !multi || Dataset->IsEof()) break;
    }
}

void TfrReport::PrepareAndShow() {
    EngineContext& e = engine();
    try {
        // Any error leaves no pages and is shown to the user. A calculation error recorded by
        // CalculationError likewise discards the pages instead of previewing them.
        Prepare();
    } catch (const std::exception& ex) {
        EMFPages.Clear();
        ui().showError(exceptionText(ex));
        return;
    }
    if (e.CalcErrorFlag) {
        ui().showError(e.CalcErrorText);
        EMFPages.Clear();
        return;
    }
    PreviewPrepared();
}

void TfrReport::PreviewPrepared() {
    // A report that formed no pages opens no preview.
    if (EMFPages.Count() == 0) return;
    QString caption = QStringLiteral("Preview");
    if (!Title.isEmpty()) caption += QStringLiteral(" - ") + Title;
    ui().showPreview(*this, caption);
}

void TfrReport::ShowProgressPage(int n) {
    // A callback replaces the progress window entirely.
    if (OnProgress) {
        OnProgress(n);
        return;
    }
    if (!ShowProgress || !progress().isVisible()) return;
    QString label = firstCaption_ + QStringLiteral("  ") + QString::number(n);
    if (secondPass_) label += QStringLiteral(" from ") + QString::number(engine().TotalPages);
    progress().setLabel(label);
    progress().processEvents();
}

void TfrReport::ProcessEvents() {
    if (ShowProgress && !OnProgress && progress().isVisible()) progress().processEvents();
}

TfrDataset* TfrReport::ResolveDataSource(const QString& name, std::unique_ptr<TfrDataset>& owned) {
    // Returns null for an empty name or an unknown source. A name starting with a digit 1 to 9
    // makes a user data set of that many records, kept alive by owned, so the caller must hold
    // owned as long as it uses the source. Example: "12" gives 12 records.
    if (name.isEmpty()) return nullptr;
    TfrDataset* source = nullptr;
    if (name.at(0) >= u'1' && name.at(0) <= u'9') {
        owned = std::make_unique<TfrUserDataset>(name);
        owned->RangeEnd = reCount;
        owned->RangeEndCount = name.toInt();
        source = owned.get();
    } else {
        source = FindDataSourceByName(Owner, name);
    }
    if (source) source->Open();
    return source;
}

void TfrReport::MarkSubReportPage(int index) {
    // Indexes outside the current page list are ignored.
    if (index >= 0 && size_t(index) < subReportPages_.size()) subReportPages_[size_t(index)] = true;
}

QStringList TfrReport::ExpandObjectText(const TfrView& view, const QStringList& text) {
    // Set first so expressions evaluated during expansion see this view as current; each one is
    // formatted with the view's Format and FormatStr.
    engine().CurrentView = const_cast<TfrView*>(&view);
    return memo::expandText(text, [&](const QString& expr) {
        return lookup_.ExpandExpression(expr, view.Format, view.FormatStr);
    });
}

bool TfrReport::InTotals(RtView& o) {
    const QStringList& text = o.view->Memo;
    // The decision is cached per object and made again only when its memo text changes.
    if (o.TotalsDecided && o.TotalsText == text) return o.InTotals;
    o.TotalsDecided = true;
    o.TotalsText = text;
    o.InTotals = false;
    for (const QString& line : text) o.InTotals = o.InTotals || mayCountAggregate(line);
    // A name in the text may be a binding whose expression counts one.
    for (int i = 0; i < Values().Count() && !o.InTotals; ++i)
        o.InTotals = mayCountAggregate(Values().Item(i).FieldName);
    return o.InTotals;
}

ExprValue TfrReport::GroupValue(TfrBand* header) {
    // A blank condition gives an empty value without touching the parser; otherwise CurrentBand is
    // set so the condition's fields resolve against this header.
    if (header->GroupCondition.trimmed().isEmpty()) return {};
    engine().CurrentBand = header;
    return engine().ExprParser.Calc(header->GroupCondition);
}

void TfrReport::BindObjectField(RtView& o, const QString& name) {
    const TfrValue* binding = Values().FindVariable(name);
    // Without a named binding, the name is resolved against the data band that feeds the parent
    // band (a group footer uses the master data band). The object is bound only if the name splits
    // and that data set has the field.
    if (!binding) {
        const int dataType = o.Parent ? dataBandTypeFor(o.Parent->Typ) : -1;
        TfrBand* dataBand = dataType >= 0 ? o.Parent->Page.Bands[size_t(dataType)] : nullptr;
        ReportDataSet* ds = dataBand && dataBand->DataSet ? dataBand->DataSet->dataSet() : nullptr;
        QString field;
        if (lookup_.SplitFieldName(name, ds, field) && ds && ds->hasField(field)) {
            o.DataSet = ds;
            o.DataField = field;
        }
    } else if (binding->Typ == vtDataField && binding->DSet) {
        o.DataSet = binding->DSet;
        o.DataField = binding->FieldName;
    }
}

void TfrReport::AddPreparedPage(TfrPageRun& page) { EMFPages.AddPage(page.Template, page.Geometry); }

void TfrReport::enterRect(RtView& o) {
    TfrView& v = *o.view;
    // Only blob fields are loaded here: a memo gets the text split into lines, and a picture gets
    // the decoded image or is cleared when the field is empty. OnEnterRect then sees the loaded
    // Memo1.
    if (o.DataSet && !o.DataField.isEmpty() && o.DataSet->isBlobField(o.DataField)) {
        if (!o.DataSet->isOpen()) o.DataSet->open();
        if (v.Typ == gtMemo) {
            v.Memo1 = memo::splitLines(o.DataSet->fieldValue(o.DataField).toString());
        } else if (v.Typ == gtPicture) {
            auto& picture = static_cast<TfrPictureView&>(v);
            const QByteArray bytes = o.DataSet->blobBytes(o.DataField);
            if (bytes.isEmpty()) picture.clear();
            else picture.setImage(QImage::fromData(bytes));
        }
    }
    if (OnEnterRect) OnEnterRect(v.Memo1, &v);
}

int TfrReport::MeasureMemo(RtView& o) {
    // Returns the memo's height, or 0 for non-memos and memos hidden by their script. Measured
    // mode makes the following WriteObject skip its script and text expansion and reuse what is
    // prepared here.
    TfrMemoView* m = o.asMemo();
    if (!m) return 0;
    engine().CurrentView = m;
    o.memo.DrawMode = MemoLayoutState::Measured;
    if (RunScript && !m->Script.isEmpty()) RunScript(m, o.Parent);
    if (!m->Visible) return 0;
    m->Memo1 = m->Memo;
    enterRect(o);
    // Text is expanded only when neither a blob field nor OnEnterRect replaced it.
    if (m->Memo1 == m->Memo) m->Memo1 = ExpandObjectText(*m, m->Memo);
    // Measured with the highlight's font style when its condition holds.
    const quint16 savedStyle = m->Font.Style;
    if (!m->HighlightCondition.trimmed().isEmpty() && engine().ExprParser.Calc(m->HighlightCondition).toDouble() != 0)
        m->Font.Style = m->Highlight.FontStyle;
    struct Restore {
        TfrMemoView& m;
        quint16 style;
        ~Restore() { m.Font.Style = style; }
    } restore{*m, savedStyle};
    // An auto-width memo takes its width from its text before its height is measured.
    if ((m->Flags & TfrMemoView::flAutoWidth) && !m->Memo1.isEmpty()) m->Width = memo::calcWidth(*m, m->Memo1);
    return memo::calcHeight(*m, m->Memo1, o.memo);
}

// A text its box cannot hold is written as the whole lines the box holds,
// the last one marked as cut: never half a line, never text gone without a
// sign. Auto-width memos are sized to their text and never cut.
// A memo measured for a stretched band was wrapped then: those lines serve.
// Most memos are a list's one-line cells: their line count alone says they
// are whole, before anything is built or measured for the check.
static void cutToItsBox(TfrMemoView& m, const MemoLayoutState& s) {
    // Nothing to cut when the text is empty.
    if (m.Memo1.isEmpty() || (m.Flags & TfrMemoView::flAutoWidth)) return;
    const bool measured = s.DrawMode == MemoLayoutState::Measured;
    // A measured memo checks and fits the lines wrapped during measuring (Scratch); any other memo
    // uses its raw text.
    if (measured ? memo::wholeWithoutLayout(m, s.Scratch) : memo::wholeWithoutLayout(m, m.Memo1)) return;
    const memo::Fit fit = measured ? memo::fitLines(m, s.Scratch) : memo::fit(m, m.Memo1);
    // Lines wrapped already are written as they are: asked last, as it reads the whole text.
    if (fit.whole() || isAlreadyWrapped(m.Memo1)) return;
    m.Memo1 = encodeWrappedLines(memo::cutToBox(m, fit));
    // The paragraph end marks the cut text as finished.
    if (!isAlreadyWrapped(m.Memo1)) m.Memo1.append(QString(kParagraphEnd));
}

void TfrReport::WriteObject(RtView& o) {
    EngineContext& e = engine();
    TfrView& v = *o.view;
    e.CurrentView = &v;
    // Positions inside the object count from the start of the page's stream.
    ByteWriter out(EMFPages.GetPage(e.PageNo).Stream.size());
    if (TfrMemoView* m = o.asMemo()) {
        MemoLayoutState& s = o.memo;
        // Only Normal mode runs the script and expands text; Measured and SplitPart reuse the text
        // MeasureMemo left.
        if (s.DrawMode == MemoLayoutState::Normal) {
            if (RunScript && !m->Script.isEmpty()) RunScript(m, o.Parent);
            const bool blobBound = o.DataSet && o.DataSet->isBlobField(o.DataField);
            if (OnEnterRect || blobBound) {
                m->Memo1 = m->Memo;
                enterRect(o);
                if (m->Memo1 == m->Memo) m->Memo1 = ExpandObjectText(*m, m->Memo);
            } else {
                m->Memo1 = ExpandObjectText(*m, m->Memo);
            }
        }
        // The highlight replaces font style, font colour and fill for this write.
        const TfrFont savedFont = m->Font;
        const TColor savedFill = m->FillColor;
        if (!m->HighlightCondition.trimmed().isEmpty() && e.ExprParser.Calc(m->HighlightCondition).toDouble() != 0) {
            m->Font.Style = m->Highlight.FontStyle;
            m->Font.Color = m->Highlight.FontColor;
            m->FillColor = m->Highlight.FillColor;
        }
        struct Restore {
            TfrMemoView& m;
            TfrFont font;
            TColor fill;
            MemoLayoutState& s;
            ~Restore() {
                m.Font = font;
                m.FillColor = fill;
                s.DrawMode = MemoLayoutState::Normal;
            }
        } restore{*m, savedFont, savedFill, s};
        if (!m->Visible) return;
        // Example: with 10 wrapped lines in Scratch and 4 that fit, 4 are written and Scratch
        // keeps the other 6 for the next part.
        if (s.DrawMode == MemoLayoutState::SplitPart) {
            // The lines that fit this part, written already wrapped; the rest waits.
            const int fit = memo::linesThatFit(*m, s.Scratch);
            const QList<WrappedLine> part = s.Scratch.mid(0, fit);
            m->Memo1 = encodeWrappedLines(part);
            if (!isAlreadyWrapped(m->Memo1)) m->Memo1.append(QString(kParagraphEnd));
            writePreparedObject(out, *m);
            s.Scratch = s.Scratch.mid(fit);
        } else {
            cutToItsBox(*m, s);
            writePreparedObject(out, *m);
        }
    } else {
        v.Memo1 = v.Memo;
        // Unlike memos, other objects load blob data before their script runs.
        enterRect(o);
        if (RunScript && !v.Script.isEmpty()) RunScript(&v, o.Parent);
        if (!v.Visible) return;
        // A check box's first line is an expression; an empty or null result counts as 0, and the
        // number becomes the prepared text.
        if (v.addInClassName() == u"TfrCheckBoxView" && !v.Memo1.isEmpty() && !v.Memo1.first().trimmed().isEmpty()) {
            const ExprValue value = e.ExprParser.Calc(v.Memo1.first());
            v.Memo1 = QStringList{TfrCheckBoxView::preparedText(value.isEmptyOrNull() ? 0 : value.toDouble())};
        }
        writePreparedObject(out, v);
    }
    // Appended to the page currently being formed, PageNo.
    EMFPages.GetPage(e.PageNo).Stream.append(out.data());
}

void TfrReport::CalculationError(RtView& o, const std::exception&) {
    EngineContext& e = engine();
    QString text = QStringLiteral("An error occured during calculating");
    // Each memo line is joined with carriage returns, followed by the report name and the parent
    // band's type name (btNone when there is no parent).
    for (const QString& line : o.view->Memo) text += u'\r' + line;
    text += QStringLiteral("\rReport ") + Name;
    const int bandType = o.Parent ? o.Parent->Typ : btNone;
    text += QStringLiteral("\rBand: ") + bandTypeNames()[size_t(bandType)];
    // Setting Terminated stops building; PrepareAndShow then shows this text and discards the
    // pages.
    e.CalcErrorFlag = true;
    e.CalcErrorText = text;
    Terminated = true;
}

// ---- Values from data sets and counters.

ReportDataSet* TfrReport::currentBandDataSet() {
    // The data set of the data band that feeds the current band. It is null when there is no band,
    // when the band type has no data band, or when that band has no data set.
    TfrBand* b = engine().CurrentBand;
    if (!b) return nullptr;
    const int dataType = dataBandTypeFor(b->Typ);
    if (dataType < 0) return nullptr;
    TfrBand* d = b->Page.Bands[size_t(dataType)];
    return d && d->DataSet ? d->DataSet->dataSet() : nullptr;
}

ReportDataSet* TfrReport::findDataSet(const QString& name) { return FindDataSetByName(Owner, name); }

std::optional<ExprValue> TfrReport::fieldValue(ReportDataSet* dataSet, const QString& field) {
    // Null data set or unknown field gives no value. A closed data set is opened first, and a
    // field's display text is preferred over its raw value.
    if (!dataSet) return std::nullopt;
    if (!dataSet->isOpen()) dataSet->open();
    if (!dataSet->hasField(field)) return std::nullopt;
    if (dataSet->hasDisplayText(field)) return ExprValue(dataSet->displayText(field));
    return dataSet->fieldValue(field);
}

int TfrReport::specialCounter(int otherKind) {
    TfrBand* b = engine().CurrentBand;
    TfrPageRun* run = b ? &b->Page : currentRun_;
    switch (otherKind) {
    case svLine:
    case svLineThrough: {
        // A band without its own data set counts through the page's band of its type; a band with
        // a data set counts itself.
        TfrBand* counted = b && !b->DataSet ? b->Page.Bands[size_t(b->Typ)] : b;
        if (!counted) return 0;
        return otherKind == svLine ? counted->LineNo : counted->LineThroughNo;
    }
    // With no current band, the page run being laid out supplies the column and line.
    case svColumn: return run ? run->ColumnNo : 0;
    case svCurrentLine: return run ? run->CurrentNo : 0;
    default: return 0;
    }
}

bool TfrReport::aggregateBandVisible() {
    TfrBand* b = engine().AggregateBand;
    // No aggregate band counts as visible.
    return b ? b->Visible : true;
}

// ---- Aggregates: the counting is AggregateCounter's; the report gives it the bands.

bool TfrReport::forEachRecord(ReportDataSet* dataSet, const std::function<void()>& visit) {
    // Returns false only for a null data set. The destructor returns to the bookmarked record even
    // if visit throws.
    if (!dataSet) return false;
    if (!dataSet->isOpen()) dataSet->open();
    // The walk returns the data set to its record, so a master loop over the
    // same data set goes on where it was.
    struct Back {
        ReportDataSet* ds;
        QVariant mark;
        ~Back() { ds->gotoBookmark(mark); }
    } back{dataSet, dataSet->bookmark()};
    for (dataSet->first(); !dataSet->eof(); dataSet->next()) visit();
    return true;
}

int TfrReport::aggregateBandType() {
    // These accessors fall back to -1, 0, an empty string or an ignored write when no aggregate
    // band is set.
    const TfrBand* b = engine().AggregateBand;
    return b ? b->Typ : -1;
}

int TfrReport::aggregateBandValueCount() {
    const TfrBand* b = engine().AggregateBand;
    return b ? b->ValueCount : 0;
}

QString TfrReport::aggregateValue(const QString& key) {
    const TfrBand* b = engine().AggregateBand;
    return b ? b->Values.value(key) : QString();
}

void TfrReport::setAggregateValue(const QString& key, const QString& value) {
    if (TfrBand* b = engine().AggregateBand) b->Values.insert(key, value);
}

QString TfrReport::currentBandName() {
    const TfrBand* b = engine().CurrentBand;
    return b ? b->name() : QString();
}

bool TfrReport::currentBandVisible() {
    // No current band counts as visible.
    const TfrBand* b = engine().CurrentBand;
    return b ? b->Visible : true;
}

int TfrReport::currentColumn() {
    const TfrBand* b = engine().AggregateBand;
    // The aggregate band's page gives the column when there is one, and otherwise the current page
    // run does.
    return b ? b->Page.ColumnNo : (currentRun_ ? currentRun_->ColumnNo : 0);
}

}  // namespace lum
