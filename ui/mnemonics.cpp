#include "mnemonics.h"

#include <wx/menu.h>

#include <vector>

wxUniChar MnemonicOf(const wxString& label) {
    for (std::size_t k = 0; k + 1 < label.length(); ++k) {
        if (label[k] != '&') continue;
        if (label[k + 1] != '&') return wxTolower(label[k + 1]);
        ++k;  // "&&" is a plain ampersand
    }
    return 0;
}

wxString WithFreeMnemonic(const wxString& label, std::set<wxUniChar>& taken) {
    const std::size_t last_word = label.find_last_of(' ') == wxString::npos ? 0 : label.find_last_of(' ') + 1;
    std::vector<std::size_t> order;
    for (std::size_t k = last_word; k < label.length(); ++k) order.push_back(k);
    for (std::size_t k = 0; k < last_word; ++k) order.push_back(k);
    for (std::size_t k : order) {
        const wxUniChar c = label[k];
        if (c == '&' || !wxIsalnum(c) || taken.count(wxTolower(c))) continue;
        taken.insert(wxTolower(c));
        return label.substr(0, k) + "&" + label.substr(k);
    }
    return label;
}

void GiveMnemonics(wxMenu& menu) {
    std::set<wxUniChar> taken;
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (const wxUniChar c = MnemonicOf(item->GetItemLabel())) taken.insert(c);
    for (wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator() && !MnemonicOf(item->GetItemLabel()))
            item->SetItemLabel(WithFreeMnemonic(item->GetItemLabel(), taken));
}
