// ValueText.cpp - registry values read as text.
#include "ValueText.h"

#include "Registry.h"
#include "RegistryText.h"

LONG ReadValueText(HKEY key, const wchar_t* subkey, const wchar_t* valueName, std::wstring* text,
                   DWORD* type) {
    wchar_t buffer[RegNameSize];
    DWORD size = sizeof buffer;
    DWORD valueType = REG_NONE;
    LONG error =
        QueryValue(key, subkey, valueName, &valueType, reinterpret_cast<BYTE*>(buffer), &size);
    // Data that is no text fits where its bytes would have: 520 of them.
    if (error == ERROR_SUCCESS && !IsConvertedType(valueType) && size > RegNameSize)
        error = ERROR_MORE_DATA;
    if (type) *type = valueType;
    // Data stored without its closing zero ends where the read ended.
    if (error == ERROR_SUCCESS)
        *text = DataAsText(valueType, reinterpret_cast<const BYTE*>(buffer), size);
    else
        text->clear();
    return error;
}

std::wstring DefaultValueText(HKEY key, const wchar_t* subkey) {
    std::wstring text;
    ReadValueText(key, subkey, nullptr, &text, nullptr);
    return text;
}
