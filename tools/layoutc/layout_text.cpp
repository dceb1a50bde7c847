#include "layoutc/layout_text.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <vector>

#include "browser/pane_settings.h"

namespace layoutc {
namespace {

// The style names the description may use, with their Windows values.
const std::map<std::string, std::uint32_t>& styleNames() {
  static const std::map<std::string, std::uint32_t> names = {
      {"WS_CLIPCHILDREN", 0x02000000}, {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CAPTION", 0x00C00000},
      {"WS_SYSMENU", 0x00080000},      {"WS_MINIMIZEBOX", 0x00020000},  {"WS_MAXIMIZEBOX", 0x00010000},
      {"WS_THICKFRAME", 0x00040000},   {"WS_TABSTOP", 0x00010000},      {"WS_GROUP", 0x00020000},
      {"WS_BORDER", 0x00800000},       {"BS_PUSHBUTTON", 0x0},          {"BS_DEFPUSHBUTTON", 0x1},
      {"BS_CENTER", 0x300},            {"BS_VCENTER", 0xC00},           {"BS_MULTILINE", 0x2000},
      {"0", 0x0},
  };
  return names;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool asciiOnly(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class Parser {
 public:
  Parser(const Options& options, shell::WindowLayout& out) : options_(options), out_(out) {}

  bool line(int number, const std::string& raw, std::string& error) {
    line_ = number;
    const std::string text = trim(raw.substr(0, raw.find('#')));
    if (text.empty()) return true;
    if (text.front() == '[') return section(text, error);
    const auto eq = text.find('=');
    if (eq == std::string::npos) return fail("expected key = value", error);
    return entry(trim(text.substr(0, eq)), trim(text.substr(eq + 1)), error);
  }

  bool finish(std::string& error) {
    if (out_.name.empty()) return fail("no [window] section", error);
    for (std::size_t i = 0; i < out_.controls.size(); ++i)
      if (out_.controls[i].kind == shell::ControlKind::BrowserPane) out_.controls[i].settings =
            browser::storePaneSettings(panes_[i], static_cast<std::uint32_t>(options_.paneSettingsVersion));
    return true;
  }

 private:
  bool fail(const std::string& what, std::string& error) {
    error = std::to_string(line_) + ": " + what;
    return false;
  }

  bool section(const std::string& text, std::string& error) {
    if (text.back() != ']') return fail("unclosed section header", error);
    const std::vector<std::string> head = words(text.substr(1, text.size() - 2));
    if (head.empty()) return fail("empty section header", error);
    const std::string& kind = head[0];
    if (kind == "events") {
      where_ = Where::Events;
      return true;
    }
    if (head.size() != 2) return fail("section needs a kind and a name", error);
    if (kind == "window") {
      where_ = Where::Window;
      out_.name = head[1];
      return true;
    }
    shell::ControlLayout c;
    if (kind == "button") c.kind = shell::ControlKind::Button;
    else if (kind == "browser") c.kind = shell::ControlKind::BrowserPane;
    else return fail("unknown section kind '" + kind + "'", error);
    c.name = head[1];
    out_.controls.push_back(c);
    panes_.emplace_back();
    where_ = Where::Control;
    return true;
  }

  bool style(const std::string& value, std::uint32_t& out, std::string& error) {
    out = 0;
    for (const std::string& w : words(value)) {
      const auto it = styleNames().find(w);
      if (it == styleNames().end()) return fail("unknown style '" + w + "'", error);
      out |= it->second;
    }
    return true;
  }

  bool numbers(const std::string& value, std::size_t count, std::vector<std::int32_t>& out, std::string& error) {
    out.clear();
    for (const std::string& w : words(value)) {
      char* end = nullptr;
      const long v = std::strtol(w.c_str(), &end, 0);
      if (*end != '\0') return fail("not a number: '" + w + "'", error);
      out.push_back(static_cast<std::int32_t>(v));
    }
    if (out.size() != count) return fail("expected " + std::to_string(count) + " numbers", error);
    return true;
  }

  bool entry(const std::string& key, const std::string& value, std::string& error) {
    switch (where_) {
      case Where::Window: return windowEntry(key, value, error);
      case Where::Control: return controlEntry(key, value, error);
      case Where::Events: return eventEntry(key, value, error);
      case Where::None: break;
    }
    return fail("entry outside a section", error);
  }

  bool windowEntry(const std::string& key, const std::string& value, std::string& error) {
    std::vector<std::int32_t> n;
    if (key == "title") out_.title = value;
    else if (key == "size") {
      if (!numbers(value, 2, n, error)) return false;
      out_.width = n[0];
      out_.height = n[1];
    } else if (key == "style") return style(value, out_.style, error);
    else if (key == "ex_style") return style(value, out_.exStyle, error);
    else if (key == "icon") {
      if (!numbers(value, 1, n, error)) return false;
      out_.iconId = n[0];
    } else return fail("unknown window key '" + key + "'", error);
    return true;
  }

  bool controlEntry(const std::string& key, const std::string& value, std::string& error) {
    shell::ControlLayout& c = out_.controls.back();
    browser::PaneSettings& pane = panes_.back();
    std::vector<std::int32_t> n;
    const bool isPane = c.kind == shell::ControlKind::BrowserPane;
    if (key == "id" || key == "focus_order" || key == "visible" ||
        (isPane && (key == "text_size" || key == "offline" || key == "silent"))) {
      if (!numbers(value, 1, n, error)) return false;
      if (key == "id") c.id = n[0];
      else if (key == "focus_order") c.focusOrder = n[0];
      else if (key == "visible") c.visible = static_cast<std::uint32_t>(n[0]);
      else if (key == "text_size") pane.textSize = n[0];
      else if (key == "offline") pane.offline = n[0];
      else pane.silent = n[0];
    } else if (key == "place" || key == "size") {
      if (!numbers(value, 2, n, error)) return false;
      (key == "place" ? c.left : c.width) = n[0];
      (key == "place" ? c.top : c.height) = n[1];
    } else if (key == "style") return style(value, c.style, error);
    else if (key == "caption") c.caption = value;
    else if (key == "font") {
      // font = <face> <height> <weight>
      const std::vector<std::string> w = words(value);
      if (w.size() != 3) return fail("font = <face> <height> <weight>", error);
      if (!numbers(w[1] + " " + w[2], 2, n, error)) return false;
      c.font.face = w[0];
      c.font.height = n[0];
      c.font.weight = n[1];
    } else if (isPane && key == "address") {
      // Host names travel as ASCII; the pane reads the bytes in the system
      // code page, where only ASCII means the same everywhere.
      if (!asciiOnly(value)) return fail("the address must be ASCII (an IDNA host is written in its xn-- form)", error);
      pane.address = value;
    }
    else return fail("unknown control key '" + key + "'", error);
    return true;
  }

  // "<object> <event> = <handler>"
  bool eventEntry(const std::string& key, const std::string& value, std::string& error) {
    const std::vector<std::string> w = words(key);
    if (w.size() != 2 || value.empty()) return fail("expected <object> <event> = <handler>", error);
    out_.bindings.push_back({w[0], w[1], value});
    return true;
  }

  enum class Where { None, Window, Control, Events };
  const Options& options_;
  shell::WindowLayout& out_;
  std::vector<browser::PaneSettings> panes_;
  Where where_ = Where::None;
  int line_ = 0;
};

}  // namespace

bool parseLayoutText(const std::string& text, const Options& options, shell::WindowLayout& out, std::string& error) {
  shell::WindowLayout layout;
  Parser parser(options, layout);
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);)
    if (!parser.line(++number, line, error)) return false;
  if (!parser.finish(error)) return false;
  out = std::move(layout);
  return true;
}

}  // namespace layoutc
