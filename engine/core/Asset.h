// Base of every loadable resource (sprite, clip, template, font, catalog). An asset is one shared
// object per path, so "the same picture" is pointer equality; its name is the file's stem.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared from this so that caches can tell, without holding it, whether anything still does.
class Asset : public std::enable_shared_from_this<Asset> {
public:
    explicit Asset(std::string path);
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& path() const { return _path; }
    const std::string& name() const { return _name; }

private:
    std::string _path;
    std::string _name;
};

}  // namespace engine
