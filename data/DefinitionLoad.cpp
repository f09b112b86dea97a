#include "data/DefinitionLoad.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/WWWCached.h"
#include "engine/core/Log.h"

namespace {

std::string& EndpointSetting() {
  static std::string endpoint(DefinitionLoad::DEFAULT_ENDPOINT);
  return endpoint;
}

std::string Format(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

engine::Task<void> FetchInto(Morvane::Utils::WWWCached& fetch, std::optional<std::string>& text) {
  text = co_await fetch.ExecuteAsync();
}

constexpr size_t MAX_IN_FLIGHT = 3;

}  // namespace

const std::string& DefinitionLoad::Endpoint() { return EndpointSetting(); }

bool DefinitionLoad::SetEndpoint(std::string_view baseUrl) {
  // Plain http only to this machine (a designer's local table server, tests); tables from
  // anywhere else must come over https.
  auto loopback = [](std::string_view rest) {
    for (std::string_view host : {"127.0.0.1", "localhost"}) {
      if (rest.substr(0, host.size()) == host && (rest.size() == host.size() || rest[host.size()] == ':' ||
                                                  rest[host.size()] == '/'))
        return true;
    }
    return false;
  };
  const bool https = baseUrl.substr(0, 8) == "https://" && baseUrl.size() > 8;
  const bool local = baseUrl.substr(0, 7) == "http://" && loopback(baseUrl.substr(7));
  if (!https && !local) {
    engine::Log::Warning("Table endpoint '" + std::string(baseUrl) + "' refused: only https addresses are used");
    return false;
  }
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
  EndpointSetting() = std::string(baseUrl);
  return true;
}

std::string DefinitionLoad::UpdateUrl(std::string_view tableName) { return Endpoint() + Format(UPDATE_PATH, tableName); }

std::string DefinitionLoad::DefinitionsFilepath(std::string_view tableName) {
  return Format(DefinitionsFilepathFormat, tableName);
}

engine::Task<void> DefinitionLoad::Run(TableSet& tables, bool useDownload) {
  using Morvane::Utils::WWWCached;
  engine::Log::Info("LoadData");
  WWWCached::EnableLogging = false;
  WWWCached::FolderName = "cached";
  WWWCached::UseSHAName = true;
  const bool useCache = true;

  std::map<std::string_view, std::optional<std::string>> texts;
  const auto& names = TableSet::TABLE_NAMES;
  for (size_t first = 0; first < names.size(); first += MAX_IN_FLIGHT) {
    const size_t end = std::min(first + MAX_IN_FLIGHT, names.size());
    std::vector<std::unique_ptr<WWWCached>> fetches;
    std::vector<engine::Task<void>> group;
    for (size_t i = first; i < end; ++i) {
      fetches.push_back(
          std::make_unique<WWWCached>(UpdateUrl(names[i]), useCache, DefinitionsFilepath(names[i]), useDownload));
      group.push_back(FetchInto(*fetches.back(), texts[names[i]]));
    }
    co_await engine::WhenAll(std::move(group));
  }

  const std::optional<std::string>& levels = texts[Levels::TABLE_NAME];
  engine::Log::Info(levels ? *levels : std::string());
  tables.ParseAll([&texts](std::string_view name) -> std::optional<std::string> {
    auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : it->second;
  });
}
