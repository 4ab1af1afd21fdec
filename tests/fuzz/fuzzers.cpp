// Fuzzers for all that reaches the client from outside.
//
//     vorn_fuzz TARGET [LIBFUZZER OPTION...]   fuzzes, starting from the target's samples and earlier finds
//     vorn_fuzz TARGET FILE                    repeats one input

#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include "core/app_settings.h"
#include "core/clamped.h"
#include "core/encrypt_extension.h"
#include "core/json.h"
#include "core/utilities/parsing.h"
#include "core/vorn_logger.h"
#include "engine/application.h"
#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/base/log.h"
#include "engine/net/network.h"
#include "engine/net/socket_client.h"
#include "engine/net/web_request.h"
#include "engine/render/picture.h"
#include "engine/render/pictures.h"
#include "engine/render/text_layout.h"
#include "engine/scene/camera.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "net/http/service_helper.h"
#include "net/wire/realtime_wire.h"
#include "tests/fuzz/sandbox_host.h"
#include "tests/fuzz/screen_answers.h"
#include "tests/support/zip_file.h"

namespace vorn {
namespace {

using Samples = std::vector<std::string>;

constexpr const char* kSampleJson =
    R"({"code":1,"data":{"a":[1,-2.5e3,true,null,[]],"b":"x\u00e9\ud83d\ude00\n","c":"12","d":9007199254740993}})";

void require(bool holds, const char* what) {
  if (holds) return;
  fmt::print(stderr, "Broken: {}\n", what);
  std::abort();
}

void readAsEveryType(const JsonValue& value) {
  std::ignore = std::tuple(value.ToInt(), value.ToLong(), value.ToUInt(), value.ToFloat(), value.ToDouble(),
                           value.ToBool(), value.IsMap() || value.IsList() ? "" : value.ToString());
  for (const auto& [key, member] : value.AsMap()) readAsEveryType(member);
  for (const JsonValue& item : value.AsList()) readAsEveryType(item);
}

void fuzzJson(std::string_view text) {
  JsonValue value;
  try {
    value = JsonValue::Parse(text);
  } catch (const JsonError&) {
    return;
  }
  readAsEveryType(value);
  const std::string written = JsonValue::Parse(value.ToJson()).ToJson();
  require(JsonValue::Parse(written).Clone().ToJson() == written, "written JSON reads back as it was");
  value.AsMap().ToSFSObject().ToJson();
}

void fuzzCipher(std::string_view text) {
  // Bytes beyond ASCII may be a byte order mark, by which the plain text is recoded.
  const bool isAscii = std::all_of(text.begin(), text.end(), [](unsigned char byte) { return byte < 0x80; });
  const std::string plain = EncryptExtension::Decrypt(EncryptExtension::Encrypt(text));
  require(!isAscii || plain == text, "deciphering undoes enciphering");
  try {
    EncryptExtension::Decrypt(text);
  } catch (const CipherError&) {
  }
}

void fuzzRealtime(std::string_view bytes) {
  RealtimeMessage message;
  try {
    message = RealtimeMessage::Decode(bytes);
  } catch (const WireError&) {
    return;
  }
  const std::string written = message.Encode();
  require(RealtimeMessage::Decode(written).Encode() == written, "a written message reads back as it was");
  readAsEveryType(message.params.ToDictionary());
  message.params.ToJson();
}

Samples realtimeSamples() {
  const RealtimeObject params = JsonValue::Parse(kSampleJson).AsMap().ToSFSObject();
  params.PutStringArray("texts", {"a", "b"});
  return {RealtimeMessage{RealtimeMessage::Kind::Extension, "UserChat", "room", "text", params}.Encode()};
}

/// The far end of a transport's connection, played on the loopback address over plain sockets.
class Server {
 public:
  Server() {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    require(bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(listener, 4) == 0 &&
                getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0,
            "the loopback address takes a listener");
    port = ntohs(address.sin_port);
  }

  int Port() const { return port; }

  /// Waits, moving the client on, for its connection.
  int Accept(SocketClient& client) {
    pollfd waiting{listener, POLLIN, 0};
    // The fuzzer's timer interrupts system calls every second, and a poll that it has cut short has told nothing.
    PumpWhile(
        client, [&] { return poll(&waiting, 1, 0) <= 0 || (waiting.revents & POLLIN) == 0; }, "the client connects");
    const int connection = SaturatedCast<int>(TEMP_FAILURE_RETRY(accept(listener, nullptr, nullptr)));
    require(connection >= 0, "the connection is accepted");
    fcntl(connection, F_SETFL, O_NONBLOCK);
    const int noDelay = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    return connection;
  }

  /// What the client has sent up to the end of an HTTP head.
  static std::string ReadHead(SocketClient& client, int connection) {
    std::string head;
    PumpWhile(
        client,
        [&] {
          char bytes[512];
          if (const ssize_t count = recv(connection, bytes, sizeof bytes, 0); count > 0) head.append(bytes, count);
          return head.find("\r\n\r\n") == std::string::npos;
        },
        "the client sends its handshake");
    return head;
  }

  /// Sends the bytes in pieces whose lengths follow from `cuts`, letting the client read after each.
  static void SendInPieces(SocketClient& client, int connection, std::string_view bytes, uint8_t cuts,
                           const std::function<void()>& afterEach) {
    std::minstd_rand lengths(cuts + 1);
    const int longest = 1 << (cuts % 8);
    while (!bytes.empty()) {
      std::string_view piece = bytes.substr(0, 1 + lengths() % longest);
      bytes.remove_prefix(piece.size());
      PumpWhile(
          client,
          [&] {
            const ssize_t sent = send(connection, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (sent > 0) piece.remove_prefix(sent);
            // The client may have hung up already.
            return !piece.empty() && (sent >= 0 || errno == EAGAIN || errno == EINTR);
          },
          "the client takes what is sent");
      client.Pump();
      afterEach();
    }
  }

  /// Runs the client's network until `going` is false; a stop that spends more than a few seconds of the process's
  /// own processor time is a hang. Both ends are this thread's, so a machine that other programs load only slows the
  /// loop down, and does not make it spin for longer.
  static void PumpWhile(SocketClient& client, const std::function<bool()>& going, const char* what) {
    constexpr std::clock_t kHang = 5 * CLOCKS_PER_SEC;
    const std::clock_t deadline = std::clock() + kHang;
    while (going()) {
      require(std::clock() < deadline, what);
      client.Pump();
    }
  }

 private:
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
};

struct Received {
  std::vector<std::string> messages;
  std::optional<SocketEvent> end;
};

/// Takes the socket's events; true once it has ended.
bool collect(MessageSocket& socket, Received& received) {
  while (std::optional<SocketEvent> event = socket.NextEvent()) {
    require(!received.end, "nothing follows the end");
    if (event->kind == SocketEvent::Kind::Message) {
      require(event->data.size() <= kMaxMessageBytes, "no message is longer than allowed");
      received.messages.push_back(std::move(event->data));
    } else if (event->kind != SocketEvent::Kind::Connected) {
      received.end = std::move(event);
    }
  }
  return received.end.has_value();
}

/// Lets the client see the end of the stream, and waits for it to report that.
void finish(SocketClient& client, int connection, MessageSocket& socket, Received& received) {
  shutdown(connection, SHUT_WR);
  Server::PumpWhile(
      client, [&] { return !collect(socket, received); }, "the end of the stream ends the connection");
  close(connection);
}

/// The messages of a stream of frames, each after its length in four bytes with the highest first, up to the first
/// that is cut off or too long.
std::vector<std::string> framesOf(std::string_view stream) {
  std::vector<std::string> messages;
  while (stream.size() >= 4) {
    uint32_t length = 0;
    for (const unsigned char byte : stream.substr(0, 4)) length = length << 8 | byte;
    if (length > kMaxMessageBytes || stream.size() - 4 < length) break;
    messages.emplace_back(stream.substr(4, length));
    stream.remove_prefix(4 + length);
  }
  return messages;
}

SocketClient& transport() {
  static SocketClient client;
  return client;
}

Server& server() {
  static Server server;
  return server;
}

/// The first byte chooses where the stream is cut.
void fuzzFrames(std::string_view input) {
  if (input.empty()) return;
  SocketClient& client = transport();
  const std::unique_ptr<MessageSocket> socket = client.Connect({"127.0.0.1", server().Port()});
  const int connection = server().Accept(client);
  Received received;
  const std::string_view stream = input.substr(1);
  Server::SendInPieces(client, connection, stream, input[0], [&] { collect(*socket, received); });
  finish(client, connection, *socket, received);
  require(received.end->kind == SocketEvent::Kind::Closed, "an open connection ends as closed");
  require(received.messages == framesOf(stream), "every whole frame arrives as one message, in order");
}

Samples frameSamples() {
  const auto frame = [](std::string_view message) {
    const auto length = static_cast<uint32_t>(message.size());
    return std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length)}.append(message);
  };
  return {'\x03' + frame(realtimeSamples().front()) + frame("") + frame("abc"), "\x01\x7f\xff\xff\xff"};
}

std::string webSocketAccept(std::string_view head) {
  constexpr std::string_view kField = "Sec-WebSocket-Key: ";
  const size_t start = head.find(kField);
  if (start == std::string_view::npos) return "";
  const size_t end = head.find("\r\n", start);
  const std::string key = std::string(head.substr(start + kField.size(), end - start - kField.size())) +
                          "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(key.data(), key.size(), digest, &size, EVP_sha1(), nullptr);
  return Crypto::ToBase64({reinterpret_cast<const char*>(digest), size});
}

/// The first byte chooses where the stream is cut and, with its highest bit, whether the rest is the whole answer
/// to the handshake; otherwise it is what follows a good answer.
void fuzzWebSocket(std::string_view input) {
  if (input.empty()) return;
  SocketClient& client = transport();
  const std::unique_ptr<MessageSocket> socket =
      client.Connect({"127.0.0.1", server().Port(), SocketAddress::Transport::WebSocket});
  const int connection = server().Accept(client);
  const std::string head = Server::ReadHead(client, connection);
  const bool wholeAnswer = static_cast<uint8_t>(input[0]) & 0x80;
  std::string answer = wholeAnswer ? ""
                                   : fmt::format(
                                         "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                         "Connection: Upgrade\r\nSec-WebSocket-Accept: {}\r\n\r\n",
                                         webSocketAccept(head));
  answer.append(input.substr(1));
  Received received;
  Server::SendInPieces(client, connection, answer, input[0], [&] { collect(*socket, received); });
  finish(client, connection, *socket, received);
}

Samples webSocketSamples() {
  // Unmasked binary frames from the server: a whole one, one in two pieces, a ping and a close.
  return {std::string("\x03\x82\x03"
                      "abc"
                      "\x02\x02"
                      "ab"
                      "\x80\x01"
                      "c"
                      "\x89\x00"
                      "\x88\x02\x03\xe8",
                      19),
          "\x81HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n"};
}

void fuzzRichText(std::string_view text) {
  constexpr Vec2 kBox{200, 60};
  const TextLayout layout(text, {.wrap = true, .minSize = 12}, kBox);
  layout.CaretAt(layout.IndexAt(kBox * 0.5f));
  const TextLayout literal(text, {.rich = false}, {});
  const TextLayout escaped(EscapeRichText(text), {}, {});
  require(escaped.Glyphs().size() >= literal.Glyphs().size(), "escaped text has no tags");
  StripRichText(text);
}

/// Loaded templates are freed by the frame after their library has gone.
void endFrame() { Application::RunFrame(0, {}, nullptr); }

void fuzzBundle(std::string_view zip) {
  if (const Shared<Bundle> bundle = Bundle::FromBytes("fuzzed", zip)) {
    for (const std::string& name : bundle->TemplateNames()) bundle->LoadTemplate(name);
    bundle->LoadAllSprites();
    bundle->Unload();
  }
  endFrame();
}

/// The loading bundle, and its layout in the form of a large zip file, whose directory a Zip64 end record gives.
Samples bundleSamples() {
  const std::string layout = Files::Read(VORN_PROJECT_FOLDER "/content/bundles/loading/game_loading.xml").value();
  return {Files::Read(VORN_FUZZ_FOLDER "/sample.zip").value(),
          ZipWithOneFile("game_loading.xml", layout, 0100644, ZipEnd::Zip64)};
}

/// A bundle's XML file, which changes to a zip file's bytes seldom reach.
void fuzzTemplate(std::string_view xml) {
  TemplateLibrary library("fuzzed", {{"file.xml", std::string(xml)}}, &Resources::Templates());
  for (const std::string& name : library.Names()) library.Load(name);
  library.PicturesOf("");
  library.Unload();
  endFrame();
}

Samples templateSamples() {
  constexpr size_t kLongest = 2048;
  Samples samples;
  const FileSet files = ReadArchive(Resources::ContentRoot() + "/bundles").value();
  for (const auto& [path, bytes] : files) {
    if (path.ends_with(".xml") && bytes.size() <= kLongest) samples.push_back(bytes);
  }
  return samples;
}

/// Seen by libFuzzer as branches taken. The decoders of pictures lie in system libraries that it cannot watch, so
/// what they paint tells it which inputs differ.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t paintedLooks[16 * 16];

/// Counts the look of a bitmap: how much of it is covered, and how many of its rows.
void notePainted(const Bitmap& bitmap) {
  if (bitmap.Empty()) return;
  int covered = 0;
  int rows = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    int inRow = 0;
    for (int x = 0; x < bitmap.Width(); ++x) inRow += bitmap.At(x, y).a > 0;
    covered += inRow;
    rows += inRow > 0;
  }
  const int share = covered * 15 / (bitmap.Width() * bitmap.Height());
  ++paintedLooks[share * 16 + rows * 15 / bitmap.Height()];
}

/// Paints a picture at about its size, kept small, and at a size of another shape.
void paint(const Picture& picture) {
  constexpr float kLargest = 48;
  const Vec2 size = picture.Size();
  const float scale = std::min(1.0f, kLargest / std::max({size.x, size.y, 1.0f}));
  notePainted(
      picture.PaintSliced(std::clamp(Pixels(size.x * scale), 1, 48), std::clamp(Pixels(size.y * scale), 1, 48), scale));
  notePainted(picture.Paint(7, 23, 1));
}

void fuzzPicture(std::string_view bytes) {
  if (const PicturePtr picture = DecodePicture(bytes)) paint(*picture);
}

constexpr const char* kSampleSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8" viewBox="0 0 12 8"><rect width="6" height="8"
    fill="#f00"/><circle cx="9" cy="4" r="3" stroke="#00f" fill="none"/><path d="M0 0L12 8Q6 0 0 8z"/></svg>)";

/// The PNG and JPEG files of a small picture with transparent parts, and an SVG file.
Samples pictureSamples() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  for (int pixel = 0; pixel < 15; ++pixel) pixels[pixel] = pixel % 3 == 0 ? 0 : 0xff0080ffu * pixel;
  const std::string png = VORN_FUZZ_FOLDER "/sample.png";
  const std::string jpeg = VORN_FUZZ_FOLDER "/sample.jpg";
  require(IMG_SavePNG(surface, png.c_str()) == 0 && IMG_SaveJPG(surface, jpeg.c_str(), 90) == 0,
          "the sample pictures are written");
  SDL_FreeSurface(surface);
  return {Files::Read(png).value(), Files::Read(jpeg).value(), kSampleSvg};
}

/// The inside of an SVG document, as a picture table's shapes hold it.
void fuzzShape(std::string_view elements) { paint(*MakeShapePicture(std::string(elements), {16, 12})); }

Samples shapeSamples() {
  return {R"(<rect x="2" y="2" width="12" height="8" rx="3" fill="#ffd25e" stroke="#000" stroke-width="1.5"/>)",
          R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#0f0"/>
          </linearGradient></defs><path d="M1 1h14v10H1z" fill="url(#g)"/><text x="2" y="9">a</text>)svg"};
}

/// A picture table in a folder of its own, beside a picture file that its rows may name.
void fuzzPictureTable(std::string_view table) {
  static const std::string root = [] {
    const std::string folder = VORN_FUZZ_FOLDER "/table";
    Files::Write(folder + "/art/picture.png", pictureSamples().front());
    return folder;
  }();
  Files::Write(root + "/art/fuzzed.xml", table);
  Pictures::Load(root);
  Pictures::Validate();
  for (const std::string& name : Pictures::Names()) {
    if (const Sprite sprite = Pictures::Find(name)) paint(*sprite.Source());
  }
}

Samples pictureTableSamples() {
  Samples samples{R"(<Pictures>
  <Box name="box_*" fill="#fff #000" edge="#f00" edgeWidth="1" radius="3" size="20 10" border="4"/>
  <Text name="label" text="Lv *" fontSize="20" color="#ff0" outline="#000"/>
  <Emoji name="paw" glyph="🐾 ⚔️" frame="box_2" size="30" padding="4" tint="#8f8" flip="x"/>
  <Shape name="dot" view="4"><circle cx="2" cy="2" r="2" fill="#0f0"/></Shape>
  <File name="file" path="picture.png" grey="true"/>
  <Alias name="again" of="box_1 dot" frame="file"/>
</Pictures>)"};
  for (const auto& entry : std::filesystem::directory_iterator(Resources::ContentRoot() + "/art")) {
    if (entry.file_size() <= 4096) samples.push_back(Files::Read(entry.path().string()).value());
  }
  return samples;
}

/// A sound file of a bundle, decoded as the mixer decodes it to play it.
void fuzzSound(std::string_view bytes) {
  static const bool opened = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return AudioOutput::Open();
  }();
  require(opened, "the silent sound device opens");
  if (const AudioClip clip = AudioClip::FromBytes("fuzzed", bytes)) {
    clip.Length();
    const Voice voice(clip.Data(), false, 1);
  }
}

/// A WAV file of a few samples, the starts of the other kinds of file that the mixer knows, and the WAV file behind
/// each of those starts.
Samples soundSamples() {
  const auto little = [](uint32_t value, int bytes) {
    std::string text;
    for (int byte = 0; byte < bytes; ++byte) text += static_cast<char>(value >> (8 * byte));
    return text;
  };
  const std::string samples("\x00\x10\x00\x70\x00\x90\xff\x7f", 8);
  const std::string format =
      little(1, 2) + little(1, 2) + little(22050, 4) + little(44100, 4) + little(2, 2) + little(16, 2);
  const std::string wav = "RIFF" + little(SaturatedCast<uint32_t>(36 + samples.size()), 4) + "WAVEfmt " +
                          little(16, 4) + format + "data" + little(SaturatedCast<uint32_t>(samples.size()), 4) +
                          samples;
  const std::string starts[] = {"OggS" + std::string(60, '\0'), "ID3\x03" + std::string(6, '\0'),
                                std::string("fLaC\0\0\0\x22", 8), std::string("\xff\xfb\x90\x00", 4)};
  Samples files{wav};
  for (const std::string& start : starts) files.insert(files.end(), {start, start + wav});
  return files;
}

/// Answers every request, in the next frame, with the same bytes.
class AnsweringNetwork final : public Network {
 public:
  void Send(std::shared_ptr<WebRequest> request) override { waiting.push_back(std::move(request)); }
  std::unique_ptr<MessageSocket> Connect(const SocketAddress&) override { return nullptr; }
  void Pump() override {
    for (const auto& request : std::exchange(waiting, {})) request->Finish(WebResponse::Answered(200, answer));
  }

  std::string answer;
  std::vector<std::shared_ptr<WebRequest>> waiting;
};

int answersTaken = 0;

/// What a command's callback does first with its answer.
void takeAnswer(const std::string& answer) {
  ++answersTaken;
  readAsEveryType(GameExtension::TryToDictionary(answer));
}

/// A server's answer to a plain command, an enciphered one or a signed one (whose token comes in the same answer),
/// chosen by the first byte.
void fuzzAnswer(std::string_view input) {
  if (input.empty()) return;
  static AnsweringNetwork network;
  static const Ref<ServiceHelper> api = [] {
    Network::Install(&network);
    return Node::Create("ServiceHelper")->Add<ServiceHelper>();
  }();
  network.answer = input.substr(1);
  LogExtension::MaskSecrets(network.answer);
  answersTaken = 0;
  const int command = static_cast<uint8_t>(input[0]) % 3;
  if (command == 2) {
    api->OnGetGiftBonusSummonPet(takeAnswer);
  } else {
    Routines::Start(api->CallServerAPI("fuzzed", {{"a", 1}}, takeAnswer, command == 1));
  }
  constexpr int kFrames = 12;
  for (int frame = 0; frame < kFrames; ++frame) endFrame();
  require(network.waiting.empty(), "a command settles in a few frames");
  require(answersTaken <= 1, "a command is answered at most once");
}

Samples answerSamples() {
  const std::string envelope = R"({"code":1,"token":"t0k","msg":"ok","data":{"gold":5,"password":"x"}})";
  return {'\0' + envelope, '\1' + EncryptExtension::Encrypt(envelope), "\2\ufeff" + envelope + "\u200b",
          "\2{\"code\":-1,\"msg\":\"Invalid token\"}"};
}

/// A settings file laid over the shipped one, as `--config` names it.
void fuzzSettings(std::string_view text) {
  static const std::string path = VORN_FUZZ_FOLDER "/settings.json";
  Files::Write(path, text);
  try {
    AppSettings::Load(VORN_PROJECT_FOLDER "/config/client.json", path);
  } catch (const std::runtime_error&) {
  }
}

Samples settingsSamples() {
  return {Files::Read(VORN_PROJECT_FOLDER "/config/client.json").value(),
          R"({"environment":"Dev","hosts":{"Dev":{"url_api":"http://127.0.0.1:1/"}},"build":{"version_android":7}})"};
}

struct Target {
  std::string_view name;
  void (*run)(std::string_view input);
  Samples (*samples)();
  /// Starts a whole game, which starts the application itself.
  bool isWholeGame = false;
};

constexpr Target kTargets[] = {
    {"json", fuzzJson, [] { return Samples{kSampleJson}; }},
    {"cipher", fuzzCipher, [] { return Samples{EncryptExtension::Encrypt(kSampleJson)}; }},
    {"realtime", fuzzRealtime, realtimeSamples},
    {"rich_text", fuzzRichText,
     [] { return Samples{"<color=#ffd25e>Việt <size=30><b>🔥</b></size></color>\n<i>a</i> <color=red>b</color>"}; }},
    {"bundle", fuzzBundle, bundleSamples},
    {"template", fuzzTemplate, templateSamples},
    {"frames", fuzzFrames, frameSamples},
    {"websocket", fuzzWebSocket, webSocketSamples},
    {"picture", fuzzPicture, pictureSamples},
    {"shape", fuzzShape, shapeSamples},
    {"picture_table", fuzzPictureTable, pictureTableSamples},
    {"answer", fuzzAnswer, answerSamples},
    {"sound", fuzzSound, soundSamples},
    {"settings", fuzzSettings, settingsSamples},
    {"sandbox_host", FuzzSandboxHost, SandboxHostSamples},
    {"screen_answers", FuzzScreenAnswers, ScreenAnswerSamples, true},
};

const Target* target = nullptr;

void chooseTarget(std::string_view name) {
  for (const Target& candidate : kTargets) {
    if (candidate.name == name) target = &candidate;
  }
  if (target) return;
  fmt::print(stderr, "The first argument must be one of:\n");
  for (const Target& candidate : kTargets) fmt::print(stderr, "  {}\n", candidate.name);
  std::exit(EXIT_FAILURE);
}

std::string prepareCorpus() {
  const std::string folder = fmt::format("{}/corpus/{}", VORN_FUZZ_FOLDER, target->name);
  int count = 0;
  for (const std::string& sample : target->samples()) Files::Write(fmt::format("{}/{}", folder, ++count), sample);
  return folder;
}

}  // namespace
}  // namespace vorn

// An allocation that cannot be made fails as it does without the sanitizers: the system's decoders then give up on a
// file whose sizes overflow. One beyond libFuzzer's memory limit is still reported.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

// The system's SVG decoder loses a few bytes on some broken documents. Its allocations show only the library's own
// frame, so anything that the library allocates and nobody frees goes unreported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  using namespace vorn;
  char** arguments = *argv;
  chooseTarget(*argc > 1 ? arguments[1] : "");
  Log::SetLevel(LogLevel::Off);
  if (!target->isWholeGame) {
    AppSettings::Load(VORN_PROJECT_FOLDER "/config/client.json", "");
    Application::Start(VORN_PROJECT_FOLDER "/content", Screen::kDesignSize);
  }
  // In place of the target's name, libFuzzer gets the corpus or an option that changes nothing.
  const bool repeats = *argc > 2 && arguments[*argc - 1][0] != '-';
  static std::string replacement = repeats ? "-verbosity=1" : prepareCorpus();
  arguments[1] = replacement.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorn::target->run({reinterpret_cast<const char*>(data), size});
  // The picture catalogue keeps every picture that it has made for as long as the content stays loaded. The game
  // asks for a bounded set of names, but fuzzed inputs ask for new ones that pattern rows answer, and one word of
  // ranges stands for up to thousands of them. A whole game keeps its own handles, which must stay the catalogue's.
  if (!vorn::target->isWholeGame) vorn::Pictures::Forget();
  return 0;
}
