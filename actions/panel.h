// A dialog's panel: rows of text in one colour pair over a shadow of the
// same size, one row lower and one column to the right.
#pragma once

#include <functional>
#include <span>
#include <string>

struct Panel {
  int top;
  int left;
  std::span<const std::string> rows;  // all of the panel's width
  int foreground;
  int background;
};

// `overRow`, when given, writes over each row as soon as it is painted.
void PaintPanel(const Panel& panel, const std::function<void(int row)>& overRow = {});
