#include "engine/store/WalCheck.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittle = 0x377f0682;
constexpr std::uint32_t kMagicBig = 0x377f0683;
constexpr std::uint32_t kVersion = 3007000;

std::uint32_t Big32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}
std::uint32_t Little32(const unsigned char* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
}

struct Sum {
  std::uint32_t s0 = 0, s1 = 0;
  bool operator==(const Sum&) const = default;
};

// The journal's running checksum: pairs of 32-bit words in the byte order the
// magic number names. `size` is a multiple of 8 everywhere it is used.
Sum Checksum(Sum sum, const unsigned char* data, std::size_t size, bool bigEndian) {
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint32_t x0 = bigEndian ? Big32(data + i) : Little32(data + i);
    const std::uint32_t x1 = bigEndian ? Big32(data + i + 4) : Little32(data + i + 4);
    sum.s0 += x0 + sum.s1;
    sum.s1 += x1 + sum.s0;
  }
  return sum;
}

struct Frame {
  const unsigned char* at;
  std::uint32_t page() const { return Big32(at); }
  bool commit() const { return Big32(at + 4) != 0; }
  std::uint32_t salt1() const { return Big32(at + 8); }
  std::uint32_t salt2() const { return Big32(at + 12); }
  Sum stored() const { return {Big32(at + 16), Big32(at + 20)}; }
};

WalVerdict Damaged(std::string why) { return {true, std::move(why), 0}; }

}  // namespace

WalVerdict CheckWal(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  if (!in) return {};
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return {};
  // SQLite writes the header in one piece before any frame.
  if (bytes.size() < kHeaderSize) return Damaged("the journal header is cut short");
  const unsigned char* head = bytes.data();
  const std::uint32_t magic = Big32(head);
  const std::uint32_t pageSize = Big32(head + 8);
  const bool bigEndian = magic == kMagicBig;
  const bool sizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  const Sum headerSum = Checksum({}, head, 24, bigEndian);
  const bool headerOk = (magic == kMagicLittle || magic == kMagicBig) && Big32(head + 4) == kVersion && sizeOk &&
                        headerSum == Sum{Big32(head + 24), Big32(head + 28)};
  if (!headerOk) {
    // A header alone holds nothing; one over frames would drop them all.
    if (bytes.size() > kHeaderSize) return Damaged("the journal header is damaged");
    return {};
  }
  const std::uint32_t salt1 = Big32(head + 16), salt2 = Big32(head + 20);
  const std::size_t frameSize = kFrameHeaderSize + pageSize;

  WalVerdict verdict;
  Sum running = headerSum;
  const auto frameSum = [&](Sum from, const unsigned char* at) {
    return Checksum(Checksum(from, at, 8, bigEndian), at + kFrameHeaderSize, pageSize, bigEndian);
  };
  const auto damagedFrame = [](std::size_t n) {
    return Damaged("frame " + std::to_string(n) + " of the journal is damaged");
  };
  std::size_t n = 0;
  std::size_t off = kHeaderSize;
  for (; off + frameSize <= bytes.size(); ++n, off += frameSize) {
    const Frame f{bytes.data() + off};
    const bool salt1Same = f.salt1() == salt1, salt2Same = f.salt2() == salt2;
    // An older generation wrote other salts in both words: the log ends here.
    if (!salt1Same && !salt2Same) return verdict;
    if (salt1Same != salt2Same) return damagedFrame(n + 1);
    const Sum mine = frameSum(running, f.at);
    if (f.page() == 0 || mine != f.stored()) break;
    running = mine;
    if (f.commit()) verdict.committedFrames = n + 1;
  }
  // The end of the file, or a whole frame that fails: either damage or what a
  // killed transaction left behind. A kill never finishes a commit, so a
  // commit at or after the frame means damage. The frames after it are
  // checked against the stored sum of the frame before each: the frames of a
  // committed transaction still chain to each other.
  if (off + frameSize > bytes.size()) return verdict;
  const std::size_t brokenAt = n + 1;
  if (Frame{bytes.data() + off}.commit()) return damagedFrame(brokenAt);
  for (off += frameSize; off + frameSize <= bytes.size(); off += frameSize) {
    const Frame f{bytes.data() + off};
    if (f.salt1() != salt1 || f.salt2() != salt2) break;
    if (f.commit() && frameSum(Frame{f.at - frameSize}.stored(), f.at) == f.stored()) return damagedFrame(brokenAt);
  }
  return verdict;
}

}  // namespace engine
