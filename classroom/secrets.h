// The room's code and the teacher's secret, drawn from the kernel's random
// numbers (getrandom), and a student's id where the page gives none.
#pragma once

#include <string>
#include <string_view>

namespace clipdemo {

// The letters of a room's code: no I, L or O, which read as 1 and 0.
extern const char code_letters[];
enum { CODE_LETTERS = 6 };

// Six letters of code_letters, each as likely as the others.
std::string new_room_code();
// 128 bits as 32 hexadecimal digits.
std::string new_secret();
// 16 characters of [A-Za-z0-9_-].
std::string new_student_id();

// Whether text names the room of this code, in either case.
bool names_room(std::string_view text, const std::string &code);
// Whether key is the secret, in a time that does not depend on where they
// differ.
bool same_secret(std::string_view key, const std::string &secret);

}  // namespace clipdemo
