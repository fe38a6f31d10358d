// Texts between the module and the terminal. The module's texts (paper names,
// captions, messages) carry the bytes of its build's code page (1252, 949 or
// 950); the terminal speaks UTF-8. The code page is the one of the language
// that a deliverable's name carries (_sp_, _ge_: 1252; _ko_: 949; _tc_: 950).
#pragma once

#include <string>

namespace plothost {

// The code page of a module by its file name; 1252 when the name tells none.
unsigned code_page_of_module(const std::string& module_path);

// Sets the code page of the module's texts for the conversions below.
void set_module_code_page(unsigned code_page);
unsigned module_code_page();

// A module text in UTF-8; bytes that the code page does not map stay as '?'.
std::string terminal_text(const char* module_text);

// A UTF-8 text given by the user in the module's code page; a text that is not
// UTF-8 or has no form in the code page is answered as it is.
std::string module_text(const std::string& terminal_text);

// The UTF-8 text padded with blanks to the given number of terminal columns
// (East Asian wide characters take two).
std::string padded(const std::string& utf8, int columns);

}  // namespace plothost
