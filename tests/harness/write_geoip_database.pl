# Writes a city database of made-up places for the documentation address ranges to the path given.
use strict;
use warnings;
use MaxMind::DB::Writer::Tree;

my @places = (
    ['192.0.2.0/24',    'EU', 'Europe',        'XA', 'Hawkland',  'Talon Bay'],
    ['198.51.100.0/24', 'NA', 'North America', 'XB', 'Tallyvale', 'Abacus Falls'],
    ['203.0.113.0/24',  'OC', 'Oceania',       'XC', 'Perchia',   'Featherby'],
);
my %is_map = map { $_ => 1 } qw(continent country city names);

my $tree = MaxMind::DB::Writer::Tree->new(
    database_type            => 'GeoLite2-City',
    description              => {en => 'Made-up places'},
    languages                => ['en'],
    ip_version               => 4,
    record_size              => 24,
    remove_reserved_networks => 0,
    map_key_type_callback    => sub { $is_map{$_[0]} ? 'map' : 'utf8_string' },
);
for (@places) {
    my ($network, $continent_code, $continent, $country_code, $country, $city) = @$_;
    $tree->insert_network($network, {
        continent => {code => $continent_code, names => {en => $continent}},
        country   => {iso_code => $country_code, names => {en => $country}},
        city      => {names => {en => $city}},
    });
}
open my $file, '>:raw', $ARGV[0] or die "cannot open $ARGV[0]: $!";
$tree->write_tree($file);
close $file or die "cannot write $ARGV[0]: $!";
