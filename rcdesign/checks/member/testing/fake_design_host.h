#pragma once
// A design host for the member tests: it logs every transaction in order
// ("request <item>", "poke <item>", "refresh") and answers through the
// functions a test sets; without one a request answers nothing and a poke
// is accepted.
#include <functional>
#include <string>
#include <vector>

#include "rcdesign/checks/member/design_host.h"

namespace rcdesign::testing {

class FakeDesignHost final : public DesignHost {
 public:
  std::optional<std::vector<std::uint8_t>> Request(std::string_view item) override {
    Log.push_back("request " + std::string(item));
    if (OnRequest) return OnRequest(item);
    return std::nullopt;
  }
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
    Log.push_back("poke " + std::string(item));
    Pokes.emplace_back(data.begin(), data.end());
    return OnPoke ? OnPoke(item, data) : true;
  }
  void RequestBucklingData() override {
    Log.push_back("refresh");
    if (OnRefresh) OnRefresh();
  }

  std::vector<std::string> Log;
  std::vector<std::vector<std::uint8_t>> Pokes;
  std::function<std::optional<std::vector<std::uint8_t>>(std::string_view)> OnRequest;
  std::function<bool(std::string_view, std::span<const std::uint8_t>)> OnPoke;
  std::function<void()> OnRefresh;
};

}  // namespace rcdesign::testing
