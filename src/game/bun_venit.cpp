#include <iostream>

#include "../console/console.h"
#include "game.h"

namespace {

// The art above and below the welcome line.
const char sus[][48] = {
    R"(  __             _  _                __)",
    R"( /\  _ \        /\\_\_\        /\  __ \ )",
    R"( \ \ \/\ \       \//\\/       \ \ \/\ \ )",
    R"(  \ \__\        /\\/\_\        \ \___\ )",
    R"(   \/__/        \//\//        \/__/  / /__  )",
    R"( )",
    R"(    _  _          __                 __)",
    R"(   /\_\_\_\        /\  _ \         /\  _ \ )",
    R"(   \//\\/         \ \ \/\ \       \ \ \/\ \ )",
};
const char jos[][48] = {
    R"(    /\_\/\_\     \ \__\     \ \__\ ///  // / )",
    R"(    \//\//      \/__/      \/__/   /___// )",
    R"( )",
    R"(      __            _  _              _  _)",
    R"(     /\  _ \        /\\_\_\         /\_\_\_\ )",
    R"(     \ \ \/\ \       \//\\/         \//\\/_)",
    R"(      \ \__\         /\\/\_\         /\_\/\_\ )",
    R"(       \/__/        \//\//         \//\/_/)",
};

} // namespace

/*
 * BUN_VENIT: the welcome banner, shown once per run: the art in dark
 * magenta on light grey, the welcome line in dark cyan.
 */
void BUN_VENIT() {
  ATRIBUT(color, MOV_PE_GRI);
  for (const char *linie : sus) {
    std::cout << linie << '\n';
  }
  ATRIBUT(color, TURCOAZ_PE_GRI);
  std::cout << "   W  E  L  C  O  M  E      T  O     X   SI  O  !" << '\n';
  ATRIBUT(color, MOV_PE_GRI);
  for (const char *linie : jos) {
    std::cout << linie << '\n';
  }
}
