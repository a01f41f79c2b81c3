/*
 * Runs Save, Open and Delete over BlobDocumentStore with the messages of a DocumentKind. Database
 * exceptions and load statuses become error boxes, and callers get a plain bool or optional back.
 * Saving goes through writeAskingOverwrite, which repeats the attempt once the user has agreed to
 * replace a stored document. Deleting checks that the document exists, asks, and then removes it;
 * it takes exists and remove as callables, so other stores can use the same messages.
 */
#include "plans/blob_document_road.h"

#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"

namespace lum {
namespace {

void errorBox(const QString& text, QWidget* parent) { message(MsgKind::Error, text, MsgButton::Abort, parent); }
void infoBox(const QString& text, QWidget* parent) { message(MsgKind::Information, text, MsgButton::Ok, parent); }

// A kind with an empty deleteNotFound message falls back to its general notFound text.
const QString& deleteNotFound(const DocumentKind& kind) {
    return kind.messages.deleteNotFound.isEmpty() ? kind.messages.notFound : kind.messages.deleteNotFound;
}

std::optional<BlobDocumentStore::Loaded> checked(const DocumentKind& kind, BlobDocumentStore::Loaded loaded,
                                                 QWidget* parent) {
    using S = BlobDocumentStore::LoadStatus;
    // Every status other than Ok shows one error box and yields nothing. A format error and a
    // short record share the read error message.
    switch (loaded.status) {
    case S::Ok:
        return loaded;
    case S::NotFound:
        errorBox(kind.messages.notFound, parent);
        return std::nullopt;
    case S::FormatError:
    case S::ShortRecord:
        errorBox(kind.messages.readError, parent);
        return std::nullopt;
    }
    // Reached only for a status outside the listed enumerators.
    return std::nullopt;
}

}  // namespace

QString transactionStartText(int level) { return QStringLiteral("SystemError : DB Trans Start error %1").arg(level); }

bool saveBlobDocument(db::Database& db, const DocumentKind& kind, int cureNo, TDateTime day, const QByteArray& record,
                      QWidget* parent) {
    const BlobDocumentStore store(db, kind);
    try {
        using Stored = BlobDocumentStore::StoredDocument;
        // Each attempt passes the replace predicate to the store. A Refused outcome returns the
        // stored document the store found, for writeAskingOverwrite to ask about. Any other result
        // returns an empty list, meaning nothing is left to ask.
        const auto attempt = [&](const std::function<bool(const Stored&)>& mayReplace) {
            const BlobDocumentStore::SaveOutcome outcome = store.save(cureNo, day, record, mayReplace);
            return outcome.result == BlobDocumentStore::SaveResult::Refused ? std::vector<Stored>{*outcome.found}
                                                                            : std::vector<Stored>();
        };
        // Unasked, nothing stored is replaced: not even the document on screen.
        if (!writeAskingOverwrite<Stored>(kind, attempt, nullptr, parent)) return false;
    } catch (const db::TransactionStartError& e) {
        // Handled ahead of the general DbError handler, so a transaction start failure reports its
        // nesting level instead of the member's save failure text.
        errorBox(db::failureMessage(transactionStartText(e.level()), e), parent);
        return false;
    } catch (const db::DbError& e) {
        errorBox(db::failureMessage(kind.messages.saveFailure, e), parent);
        return false;
    }
    infoBox(kind.messages.saved, parent);
    return true;
}

std::optional<BlobDocumentStore::Loaded> openBlobDocument(db::Database& db, const DocumentKind& kind, int cureNo,
                                                          TDateTime day, QWidget* parent) {
    try {
        return checked(kind, BlobDocumentStore(db, kind).load(cureNo, day), parent);
    } catch (const db::DbError& e) {
        errorBox(db::failureMessage(kind.messages.openError, e), parent);
        return std::nullopt;
    }
}

std::optional<BlobDocumentStore::Loaded> openBlobDocumentByNumber(db::Database& db, const DocumentKind& kind,
                                                                  int practNo, QWidget* parent) {
    try {
        return checked(kind, BlobDocumentStore(db, kind).loadByNumber(practNo), parent);
    } catch (const db::DbError& e) {
        errorBox(db::failureMessage(kind.messages.openError, e), parent);
        return std::nullopt;
    }
}

bool deleteStoredDocument(const DocumentKind& kind, const std::function<bool()>& exists,
                          const std::function<void()>& remove, QWidget* parent) {
    try {
        // exists runs inside the try, so a database failure while checking shows deleteOpenError
        // rather than the not-found message.
        if (!exists()) {
            errorBox(deleteNotFound(kind), parent);
            return false;
        }
    } catch (const db::DbError& e) {
        errorBox(db::failureMessage(kind.messages.deleteOpenError, e), parent);
        return false;
    }
    // Any answer but Yes returns false without a further message.
    if (message(MsgKind::Confirm, kind.messages.deleteQuestion, MsgButton::Yes | MsgButton::No, parent) !=
        MsgButton::Yes) {
        return false;
    }
    try {
        // remove runs in its own try, so its failures map to the delete messages. NoRowTouched is
        // handled first because it means the row vanished between the check and the removal.
        remove();
    } catch (const db::NoRowTouched&) {
        // Deleted by another workstation after the question.
        errorBox(deleteNotFound(kind), parent);
        return false;
    } catch (const db::TransactionStartError& e) {
        errorBox(db::failureMessage(transactionStartText(e.level()), e), parent);
        return false;
    } catch (const db::DbError& e) {
        errorBox(db::failureMessage(kind.messages.deleteFailure, e), parent);
        return false;
    }
    return true;
}

bool deleteBlobDocument(db::Database& db, const DocumentKind& kind, int cureNo, TDateTime day, QWidget* parent) {
    const BlobDocumentStore store(db, kind);
    // Both lambdas capture store and the key by reference. They are only called inside
    // deleteStoredDocument, while store is still in scope.
    return deleteStoredDocument(
        kind, [&] { return store.exists(cureNo, day); }, [&] { store.remove(cureNo, day); }, parent);
}

}  // namespace lum
