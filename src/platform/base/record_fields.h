#pragma once
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/json.h"

// A fault in an authored record: the path of the field inside the record
// ("Animations.Attacks[1].Distance") and what is wrong with it ("is true, expected a number …").
// The loader adds the file.
class RecordError : public std::runtime_error {
public:
    RecordError(std::string field, std::string why)
        : std::runtime_error((field.empty() ? "the record" : field) + " " + why),
          field_(std::move(field)),
          why_(std::move(why)) {}
    const std::string& field() const { return field_; }
    const std::string& why() const { return why_; }
    // The same fault as told by the record holding this one under `outer` ("Animations", "UpGrades[2]").
    RecordError Within(const std::string& outer) const {
        if (field_.empty()) return RecordError(outer, why_);
        return RecordError(outer + (field_[0] == '[' ? "" : ".") + field_, why_);
    }

private:
    std::string field_, why_;
};

// One field of a record kind: its name and how its JSON value is checked and stored. Reading
// throws RecordError with an empty field (or the path below this one) when the value cannot play.
template <class R>
struct RecordField {
    std::string name;
    std::function<void(const Json&, R&)> read;
    bool required = false;

    RecordField Required() && {
        required = true;
        return std::move(*this);
    }
};

// Every field of one record kind, in one table: a record must be an object, each field of the
// table is checked for its type and range, a required one must be there, and a name the table
// does not have is refused (a misspelt field would otherwise keep its default without a word).
// A field that is null counts as left out. Checks across fields follow the read in the kind's
// own from_json.
template <class R>
class RecordFields {
public:
    RecordFields(std::initializer_list<RecordField<R>> fields) : fields_(fields) {}

    void Read(const Json& j, R& out) const {
        if (!j.is_object()) throw RecordError("", std::string("is ") + j.type_name() + ", not an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const RecordField<R>& f : fields_) known = known || f.name == it.key();
            if (!known) throw RecordError(it.key(), "is not a field of this record");
        }
        for (const RecordField<R>& f : fields_) {
            auto it = j.find(f.name);
            if (it == j.end() || it->is_null()) {
                if (f.required) throw RecordError(f.name, "is missing");
                continue;
            }
            try {
                f.read(*it, out);
            } catch (const RecordError& e) {
                throw e.Within(f.name);
            } catch (const std::exception& e) {
                throw RecordError(f.name, e.what());
            }
        }
    }

private:
    std::vector<RecordField<R>> fields_;
};

// The kinds of value a field may hold; each names what it expected when a value does not fit.
namespace Field {

inline std::string Shown(const Json& v) {
    std::string s = v.dump();
    if (s.size() > 40) {
        s.resize(37);
        s.append(3, '.');
    }
    return s;
}
inline std::string Bound(double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));  // 1000000000
    std::ostringstream out;
    out << v;
    return out.str();
}
[[noreturn]] inline void Refuse(const Json& v, const std::string& expected) {
    throw RecordError("", "is " + Shown(v) + ", expected " + expected);
}

// A whole number within [lo, hi] (a number written with a point counts when it is whole).
inline long long WholeValue(const Json& v, long long lo, long long hi) {
    const std::string expected = "a whole number from " + Bound(double(lo)) + " to " + Bound(double(hi));
    if (!v.is_number()) Refuse(v, expected);
    const double d = v.get<double>();
    if (!(d >= double(lo) && d <= double(hi)) || std::floor(d) != d) Refuse(v, expected);
    return v.is_number_float() ? static_cast<long long>(d) : v.get<long long>();
}
// A finite number within [lo, hi].
inline double NumberValue(const Json& v, double lo, double hi) {
    if (!v.is_number()) Refuse(v, "a number from " + Bound(lo) + " to " + Bound(hi));
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) Refuse(v, "a number from " + Bound(lo) + " to " + Bound(hi));
    return d;
}
// Texts shown or used as names are short; a megabyte of them is a broken file.
constexpr size_t MostTextLength = 4096;
inline std::string TextValue(const Json& v, bool nonEmpty) {
    if (!v.is_string()) Refuse(v, nonEmpty ? "a text that is not empty" : "a text");
    const std::string& s = v.get_ref<const std::string&>();
    if (nonEmpty && s.empty()) Refuse(v, "a text that is not empty");
    if (s.size() > MostTextLength)
        throw RecordError("", "is longer than " + std::to_string(MostTextLength) + " characters");
    return s;
}
inline void ListOf(const Json& v, size_t most, const char* what) {
    if (!v.is_array()) Refuse(v, std::string("a list of ") + what);
    if (v.size() > most)
        throw RecordError("", "has " + std::to_string(v.size()) + " entries, at most " + std::to_string(most));
}

template <class R, class T>
RecordField<R> Whole(const char* name, T R::*member, long long lo, long long hi) {
    return {name, [=](const Json& v, R& r) { r.*member = static_cast<T>(WholeValue(v, lo, hi)); }};
}
template <class R, class T>
RecordField<R> Number(const char* name, T R::*member, double lo, double hi) {
    return {name, [=](const Json& v, R& r) { r.*member = static_cast<T>(NumberValue(v, lo, hi)); }};
}
template <class R>
RecordField<R> Flag(const char* name, bool R::*member) {
    return {name, [=](const Json& v, R& r) {
                if (!v.is_boolean()) Refuse(v, "true or false");
                r.*member = v.get<bool>();
            }};
}
template <class R>
RecordField<R> Text(const char* name, std::string R::*member, bool nonEmpty = false) {
    return {name, [=](const Json& v, R& r) { r.*member = TextValue(v, nonEmpty); }};
}
template <class R>
RecordField<R> Texts(const char* name, std::vector<std::string> R::*member, size_t most, bool nonEmpty = false) {
    return {name, [=](const Json& v, R& r) {
                ListOf(v, most, "texts");
                std::vector<std::string> out;
                for (size_t i = 0; i < v.size(); ++i) try {
                        out.push_back(TextValue(v[i], nonEmpty));
                    } catch (const RecordError& e) {
                        throw e.Within("[" + std::to_string(i) + "]");
                    }
                r.*member = std::move(out);
            }};
}
// A record of its own kind, read by that kind's from_json (and so by its table).
template <class R, class S>
RecordField<R> Record(const char* name, S R::*member) {
    return {name, [=](const Json& v, R& r) { v.get_to(r.*member); }};
}
template <class R, class S>
RecordField<R> Records(const char* name, std::vector<S> R::*member, size_t most) {
    return {name, [=](const Json& v, R& r) {
                ListOf(v, most, "records");
                std::vector<S> out(v.size());
                for (size_t i = 0; i < v.size(); ++i) try {
                        v[i].get_to(out[i]);
                    } catch (const RecordError& e) {
                        throw e.Within("[" + std::to_string(i) + "]");
                    } catch (const std::exception& e) {
                        throw RecordError("[" + std::to_string(i) + "]", e.what());
                    }
                r.*member = std::move(out);
            }};
}
// Records by name: an object whose members are records of one kind.
template <class R, class S>
RecordField<R> NamedRecords(const char* name, std::map<std::string, S> R::*member, size_t most) {
    return {name, [=](const Json& v, R& r) {
                if (!v.is_object()) Refuse(v, "an object of named records");
                if (v.size() > most)
                    throw RecordError("",
                                      "has " + std::to_string(v.size()) + " entries, at most " + std::to_string(most));
                std::map<std::string, S> out;
                for (auto it = v.begin(); it != v.end(); ++it) try {
                        it->get_to(out[it.key()]);
                    } catch (const RecordError& e) {
                        throw e.Within(it.key());
                    }
                r.*member = std::move(out);
            }};
}
// One of a few names, each standing for a value.
template <class R, class T>
RecordField<R> Choice(const char* name, T R::*member, std::vector<std::pair<std::string, T>> names) {
    return {name, [=](const Json& v, R& r) {
                std::string list;
                for (const auto& [n, value] : names) {
                    if (v.is_string() && v.get_ref<const std::string&>() == n) {
                        r.*member = value;
                        return;
                    }
                    list += (list.empty() ? "" : ", ") + n;
                }
                Refuse(v, "one of " + list);
            }};
}
// A field read by its own rule (a value with two written forms).
template <class R>
RecordField<R> Custom(const char* name, std::function<void(const Json&, R&)> read) {
    return {name, std::move(read)};
}

}  // namespace Field
