#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/base/event_log.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/object/event.h"

// What tells one kind of shop record from another: where its records are, which one is the
// default, the store key naming the one in use, the event raised when that changes, and how its
// log lines and equip events name the kind.
struct CatalogueKind {
    const std::string& resourcePath;  // asset folder read in name order
    const std::string& defaultId;     // the record used when none is stored
    const char* currentKey;           // store key holding the ID of the record in use
    Event<>& changed;                 // raised after a new record in use is stored
    const char* logName;              // "Weapon": starts the unknown-ID error line
    const char* eventKind;            // "weapon": the equip event's "kind"
};

// The records of one shop kind (weapons, skins), loaded once, and the one the fighter has on; the
// base of the managers, which keep the list and the default under their own names and describe
// themselves with `Kind`, `Records` and `Default` (Manager is the subclass).
template <class Manager, class Record>
class Catalogue : public Qarvel::Patterns::Singleton<Manager> {
protected:
    // Reads the records again and finds the default among them.
    void LoadRecords() {
        auto& records = self().*Manager::Records;
        records =
            Resources::LoadAllKeyed<Record>(Manager::Kind.resourcePath, "ID", [](const Record& r) { return r.ID; });
        const Record*& fallback = self().*Manager::Default;
        fallback = nullptr;
        for (const Record& r : records)
            if (r.ID == Manager::Kind.defaultId) fallback = &r;
    }

    // The record the store names. A stale ID (a record gone from the assets, a tampered store) must
    // not leave the fighter with nothing: the default is put on instead, or the first record when
    // even that is missing, and stored so the error is told once. Null only with no records at all.
    const Record* CurrentRecord() const {
        const CatalogueKind& kind = Manager::Kind;
        const std::string stored = PrefStore::GetString(kind.currentKey, kind.defaultId);
        if (const Record* r = RecordByID(stored)) return r;
        const auto& records = self().*Manager::Records;
        const Record* fallback = self().*Manager::Default;
        if (!fallback && !records.empty()) {
            if (stored != kind.defaultId)
                Log::Error(std::string(kind.logName) + " ID:  " + kind.defaultId + " not exist!!");
            fallback = &records.front();
        }
        if (fallback) PrefStore::SetString(kind.currentKey, fallback->ID);
        return fallback;
    }

    // Stores the record's ID (the default's for none), tells the driver and raises the kind's event.
    void SetCurrentRecord(const Record* record) {
        const CatalogueKind& kind = Manager::Kind;
        const std::string id = record ? record->ID : kind.defaultId;
        PrefStore::SetString(kind.currentKey, id);
        EventLog::Emit("equip", Json{{"kind", kind.eventKind}, {"id", id}});
        kind.changed.Raise();
    }

    // Logs an error when no record has that ID.
    const Record* RecordByID(const std::string& id) const {
        for (const Record& r : self().*Manager::Records)
            if (r.ID == id) return &r;
        Log::Error(std::string(Manager::Kind.logName) + " ID:  " + id + " not exist!!");
        return nullptr;
    }

private:
    Manager& self() { return static_cast<Manager&>(*this); }
    const Manager& self() const { return static_cast<const Manager&>(*this); }
};
