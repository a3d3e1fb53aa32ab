/// @file
/// How the programs read data files, besides the plot's settings: the choices of their reading
/// options by name, the words of `--missing`, and the rules their help states, so that
/// `plot3d-render` and `plot3d-view` read every file alike.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qtz/io/QTZ_GridFile.h"

namespace qtz {

/// The choices of `--headers` by name, in the order the help lists them: auto, none, row,
/// column, both.
const std::vector<std::pair<std::string, TGridHeaders>>& HeaderChoices();

/// The choices of `--delimiter` by name: auto, comma, semicolon, tab and blank (runs of
/// spaces and tabs).
const std::vector<std::pair<std::string, char>>& DelimiterChoices();

/// The choices of `--decimal` by name: auto, comma, point.
const std::vector<std::pair<std::string, TGridDecimal>>& DecimalChoices();

/// The cells that `--missing WORDS` makes holes, for TGridTextOptions::Missing: WORDS split at
/// its commas, an empty word or `""` being the empty cell, so that `NA,""` holds `NA` and the
/// empty cell and `""` the empty cell alone.
std::vector<std::string> ParseMissingWords(std::string_view Words);

/// The rules by which the programs read a data file, for their help and their guides: lines of
/// at most 80 characters, each ending in a line end.
const char* ReadingRules();

}  // namespace qtz
