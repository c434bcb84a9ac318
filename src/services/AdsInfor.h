#pragma once

#include <optional>
#include <string>
#include <string_view>

// One promoted game of the maker: its number (which names its cached video), its store page,
// its video's address and its name.
struct AdsInfor {
    int ID = 0;
    std::string GameUrl;
    std::string videoUrl;
    std::string NameGame;

    AdsInfor() = default;
    AdsInfor(int id, std::string video, std::string game, std::string name)
        : ID(id), GameUrl(std::move(game)), videoUrl(std::move(video)), NameGame(std::move(name)) {}

    bool operator==(const AdsInfor&) const = default;

    // The stored form: {"ID":3,"GameUrl":"...","videoUrl":"...","NameGame":"..."}.
    std::string ToJson() const;
    // Reads the stored form; none for anything else (the fuzz target feeds it any bytes).
    static std::optional<AdsInfor> ParseJson(std::string_view json);
};
