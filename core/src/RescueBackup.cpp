// RescueBackup.cpp - the writers: a key with its values, a key tree or one
// value read from the registry into records of a rescue file.
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Registry.h"
#include "RegistryText.h"
#include "RescueBatch.h"
#include "RescueFile.h"
#include "RescueRecords.h"

namespace {

void MarkIncomplete(bool* complete) {
    if (complete) *complete = false;
}

// Reads one value (null name: the default value) as stored, with its type.
LONG ReadStoredValue(HKEY key, const wchar_t* name, DWORD* type, std::vector<BYTE>* data) {
    DWORD size = 0;
    LONG error = RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; error == ERROR_SUCCESS || error == ERROR_MORE_DATA; ++attempt) {
        if (attempt == 4) return ERROR_MORE_DATA;
        data->assign(size ? size : 8, 0);
        size = static_cast<DWORD>(data->size());
        error = RegQueryValueExW(key, name, nullptr, type, data->data(), &size);
        if (error == ERROR_SUCCESS) {
            data->resize(size);
            return ERROR_SUCCESS;
        }
    }
    return error;
}

// Key paths and value names pass through 520-byte buffers when read back.
bool FitsNameBuffer(std::string_view text) { return text.size() < RegNameSize; }

// Adds the entry of a value read as stored, in the form the ANSI registry
// functions give (RegistryText.h). A name or data that has no exact form in
// the code page, or a name too long to be read back, would come back as
// something else: nothing of the value is added, and the result is false.
bool AddExactEntry(RecordBody& body, std::wstring_view name, DWORD type, const BYTE* data,
                   DWORD size) {
    AnsiText ansiName = ToAnsi(name);
    std::string ansiData;
    if (!ansiName.exact || !FitsNameBuffer(ansiName.text) ||
        !DataToAnsi(type, data, size, &ansiData))
        return false;
    return body.AddEntry(ansiName.text.c_str(), type,
                         reinterpret_cast<const BYTE*>(ansiData.data()),
                         static_cast<DWORD>(ansiData.size()));
}

// Adds the entries of every value of an open key to its record. info: the
// key's information, or null when it could not be read (the key then counts
// as having no values, and as not wholly saved).
void AddKeyValues(HKEY key, const KeyInfo* info, RecordBody& body, bool* complete) {
    if (!info) MarkIncomplete(complete);
    DWORD valueCount = info ? info->valueCount : 0;
    if (valueCount == 0) {
        body.AddEmptyKeyEntry();
        return;
    }
    // Name, type and data in one call; the largest value fits the buffer.
    std::vector<BYTE> data(info->valueDataSize ? info->valueDataSize : 1);
    std::vector<BYTE> grown;
    for (DWORD index = 0; index < valueCount; ++index) {
        wchar_t name[RegNameSize];
        DWORD nameLength = RegNameSize;
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(data.size());
        LONG error =
            RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data.data(), &size);
        if (error == ERROR_NO_MORE_ITEMS) break;
        const BYTE* bytes = data.data();
        if (error == ERROR_MORE_DATA) {
            // A name too long to be read back, or a value that grew meanwhile.
            nameLength = RegNameSize;
            error =
                RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
            if (error == ERROR_NO_MORE_ITEMS) break;
            if (error == ERROR_SUCCESS) error = ReadStoredValue(key, name, &type, &grown);
            bytes = grown.data();
            size = static_cast<DWORD>(grown.size());
        }
        if (error != ERROR_SUCCESS ||
            !AddExactEntry(body, std::wstring_view(name, nameLength), type, bytes, size))
            MarkIncomplete(complete);
    }
}

// ---- Saving a tree: each key's record, then its subkeys depth first.

DWORD SaveTree(const std::string& keyPath, HKEY key, bool recurse, bool* complete);

DWORD SaveSubkeys(HKEY key, DWORD subkeyCount, const std::string& keyPath, bool* complete) {
    for (DWORD index = 0; index < subkeyCount; ++index) {
        PaceBatch();
        wchar_t name[RegNameSize];
        DWORD length = RegNameSize;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            MarkIncomplete(complete);
            continue;
        }
        // A subkey found by enumeration that can no longer be opened, or
        // whose path could not be read back (its name has no exact form in
        // the code page, or the path is too long), is left out.
        AnsiText ansiName = ToAnsi(std::wstring_view(name, length));
        std::string path = keyPath + "\\" + ansiName.text;
        RegKey subkey;
        if (!ansiName.exact || !FitsNameBuffer(path) || subkey.Open(key, name) != ERROR_SUCCESS) {
            MarkIncomplete(complete);
            continue;
        }
        if (DWORD error = SaveTree(path, subkey.Get(), true, complete)) return error;
    }
    return ERROR_SUCCESS;
}

// Returns 0 or the error of the rescue file, which ends the whole tree.
DWORD SaveTree(const std::string& keyPath, HKEY key, bool recurse, bool* complete) {
    KeyInfo info;
    bool known = QueryOpenKeyInfo(key, &info) == ERROR_SUCCESS;
    RecordBody body(keyPath.c_str());
    AddKeyValues(key, known ? &info : nullptr, body, complete);
    if (DWORD error = AddToBatch(body)) return error;
    if (!recurse) return ERROR_SUCCESS;
    if (!known) {
        MarkIncomplete(complete);
        return ERROR_SUCCESS;
    }
    return SaveSubkeys(key, info.subkeyCount, keyPath, complete);
}

}  // namespace

DWORD WriteKeyRecord(const char* keyPath, HKEY key, HANDLE file, int mode, bool* complete) {
    if (!keyPath || !*keyPath || !key || !file || file == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_PARAMETER;
    // A longer path could not be read back.
    if (!FitsNameBuffer(keyPath)) return ERROR_INVALID_PARAMETER;
    if (mode != RescueCreateNew && mode != RescueAppend) return ERROR_INVALID_PARAMETER;
    try {
        KeyInfo info;
        bool known = QueryOpenKeyInfo(key, &info) == ERROR_SUCCESS;
        RecordBody body(keyPath);
        AddKeyValues(key, known ? &info : nullptr, body, complete);
        RecordWriter writer;
        DWORD error = writer.Begin(file, mode);
        if (!error) error = writer.Add(body);
        DWORD finished = writer.Finish();
        return error ? error : finished;
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD BackupKeyTree(const char* keyPath, const char* fileName, int mode, bool recurse,
                    BackupOutcome* outcome) {
    BackupOutcome local;
    if (!outcome) outcome = &local;
    *outcome = BackupOutcome{};
    if (!keyPath || !*keyPath || !FitsNameBuffer(keyPath)) return ERROR_INVALID_PARAMETER;
    if (mode != RescueCreateNew && mode != RescueAppend) return ERROR_INVALID_PARAMETER;
    try {
        NamedKey key;
        // The caller's key is created when missing.
        if (LONG error = key.Open(keyPath, true)) return static_cast<DWORD>(error);
        RescueFileBatch batch(fileName, mode);
        bool complete = true;
        // Saved under the names it has, so that a restore that creates it
        // again spells them as they were.
        const std::string storedPath = StoredPathInBatch(keyPath, key.Get());
        DWORD result = SaveTree(storedPath, key.Get(), recurse, &complete);
        DWORD fileError = batch.Finish();
        if (fileError != ERROR_INVALID_PARAMETER) outcome->fileError = fileError;
        if (!result) result = fileError;
        outcome->saved = result == ERROR_SUCCESS && complete;
        return result;
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD BackupValue(const char* keyPath, const char* valueName, const char* fileName, int mode,
                  BackupOutcome* outcome) {
    BackupOutcome local;
    if (!outcome) outcome = &local;
    *outcome = BackupOutcome{};
    if (!keyPath || !*keyPath || !fileName || !*fileName) return ERROR_INVALID_PARAMETER;
    if (!SplitRootKey(keyPath, nullptr)) return ERROR_INVALID_PARAMETER;
    // Longer paths and names could not be read back.
    if (!FitsNameBuffer(keyPath) || (valueName && !FitsNameBuffer(valueName)))
        return ERROR_INVALID_PARAMETER;
    if (mode != RescueCreateNew && mode != RescueAppend) return ERROR_INVALID_PARAMETER;
    try {
        NamedKey key;
        if (LONG error = key.Open(keyPath, true)) return static_cast<DWORD>(error);
        RescueFileBatch batch(fileName, mode);
        if (DWORD error = OpenBatchFile()) {
            outcome->fileError = error;
            return error;
        }
        DWORD type = 0;
        std::vector<BYTE> data;
        const std::wstring storedName = valueName ? FromAnsi(valueName) : std::wstring();
        if (LONG error =
                ReadStoredValue(key.Get(), valueName ? storedName.c_str() : nullptr, &type, &data))
            return static_cast<DWORD>(error);
        // Data that would come back as something else is not saved.
        std::string ansiData;
        if (!DataToAnsi(type, data.data(), data.size(), &ansiData))
            return ERROR_NO_UNICODE_TRANSLATION;
        RecordBody body(StoredPathInBatch(keyPath, key.Get()).c_str());
        if (!body.AddEntry(valueName, type, reinterpret_cast<const BYTE*>(ansiData.data()),
                           static_cast<DWORD>(ansiData.size())))
            return ERROR_FILE_TOO_LARGE;
        // A failing write is the batch's error, which Finish gives back.
        AddToBatch(body);
        if (DWORD error = batch.Finish()) {
            outcome->fileError = error;
            return error;
        }
        outcome->saved = true;
        return ERROR_SUCCESS;
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}
