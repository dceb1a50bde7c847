#include "browser/own_pages.h"

#include <cstdio>

namespace browser {
namespace {

std::string cssColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when
// it is not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t value;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

// Everything but the two paragraphs that differ between the pages.
std::string page(const OwnPageColours& colours, const std::string& heading, const std::string& body) {
  std::string html =
      "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" + heading +
      "</title><style>"
      "html,body{margin:0;height:100%;}"
      "body{background:" +
      cssColour(colours.background) + ";color:" + cssColour(colours.text) +
      ";font-family:sans-serif;font-size:15px;display:flex;align-items:center;justify-content:center;}"
      "main{max-width:640px;padding:24px;}"
      "h1{font-size:22px;margin:0 0 12px 0;padding-bottom:8px;color:" +
      cssColour(colours.accent) + ";border-bottom:2px solid " + cssColour(colours.accent) +
      ";}"
      "p{margin:8px 0;line-height:1.6;word-break:break-all;}"
      ".detail{font-size:12px;opacity:.75;}"
      "</style></head><body><main><h1>" +
      heading + "</h1>" + body +
      "<p>\u8bf7\u70b9\u51fb\u7a97\u53e3\u4e0a\u65b9\u7684\u201c\u5237\u65b0\u201d\u6309\u94ae\u91cd\u65b0\u8f7d\u5165"
      "\u6e38\u620f\u3002</p></main></body></html>";  // 请点击窗口上方的“刷新”按钮重新载入游戏。
  return html;
}

}  // namespace

const char* describeLoadFailure(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::NoConnection: return "\u65e0\u6cd5\u8fde\u63a5\u5230\u670d\u52a1\u5668";  // 无法连接到服务器
    case LoadFailure::HostNotFound:
      return "\u627e\u4e0d\u5230\u670d\u52a1\u5668\u7684\u5730\u5740";  // 找不到服务器的地址
    case LoadFailure::CertificateRefused:
      return "\u670d\u52a1\u5668\u7684\u5b89\u5168\u8bc1\u4e66\u672a\u88ab\u63a5\u53d7";  // 服务器的安全证书未被接受
    case LoadFailure::TimedOut: return "\u8fde\u63a5\u670d\u52a1\u5668\u8d85\u65f6";  // 连接服务器超时
    case LoadFailure::Other: break;
  }
  return "\u9875\u9762\u8f7d\u5165\u5931\u8d25";  // 页面载入失败
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = utf8SequenceLength(text);
    if (length == 0) {
      out += "\uFFFD";
      text.remove_prefix(1);
      continue;
    }
    const char c = text[0];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: {
        const bool control = length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        if (!control || c == '\t' || c == '\n') out.append(text.substr(0, length));
      }
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string loadErrorPageHtml(const OwnPageColours& colours, LoadFailure failure, std::string_view address,
                              std::string_view detail) {
  // 无法打开游戏页面 / 原因： / 地址：
  std::string body = "<p>\u539f\u56e0\uff1a" + escapeHtml(describeLoadFailure(failure)) + "</p>";
  body += "<p>\u5730\u5740\uff1a" + escapeHtml(address) + "</p>";
  if (!detail.empty()) body += "<p class=\"detail\">" + escapeHtml(detail) + "</p>";
  return page(colours, "\u65e0\u6cd5\u6253\u5f00\u6e38\u620f\u9875\u9762", body);
}

std::string stoppedPageHtml(const OwnPageColours& colours) {
  // 游戏页面已停止 / 游戏页面意外停止运行。
  return page(colours, "\u6e38\u620f\u9875\u9762\u5df2\u505c\u6b62",
              "<p>\u6e38\u620f\u9875\u9762\u610f\u5916\u505c\u6b62\u8fd0\u884c\u3002</p>");
}

}  // namespace browser
